// test_window: a real window with an OpenGL context, as the program opens it.
#pragma once

#include <GLFW/glfw3.h>

// Opens a real window the size of the program's, with the library's default
// context request, and makes its context current. Fails the test otherwise.
GLFWwindow *open_test_window();

// Resizes the window from the program's side, as another client or a window
// manager could, and waits (bounded) until its framebuffer has that size.
// Fails the test, naming the size it saw, and returns false if it never does.
bool resize_test_window(GLFWwindow *window, int width, int height);

// Destroys the window and terminates the library.
void close_test_window(GLFWwindow *window);
