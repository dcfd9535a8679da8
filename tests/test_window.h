#pragma once

#include <GLFW/glfw3.h>

// Opens a real window the size of the program's, with the library's default
// context request, and makes its context current. Fails the test otherwise.
GLFWwindow *open_test_window();

// Destroys the window and terminates the library.
void close_test_window(GLFWwindow *window);
