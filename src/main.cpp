// main: the application shell: error policy, window, handlers, frame loop and shutdown.
#include "scene.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>

// Client area of the one window, in screen coordinates.
int window_width = 800;
int window_height = 600;

// Every failure is fatal: one line on standard output, then a pause so that a
// console window opened by a double click stays readable, then exit.
[[noreturn]] void report_fatal_error(int /*error_code*/, const char *description)
{
    // A failed write has nowhere left to be reported.
    static_cast<void>(std::fputs(description, stdout));
    static_cast<void>(std::fputc('\n', stdout));
    static_cast<void>(std::fflush(stdout));
    // A fixed command: nothing from outside reaches the interpreter.
    static_cast<void>(std::system("pause")); // NOLINT(cert-env33-c)
    std::exit(-1);
}

// The window is not resizable, but window managers and compositors can still
// change its size; the picture follows the framebuffer.
void handle_framebuffer_size(GLFWwindow * /*window*/, int width, int height)
{
    resize_scene(width, height);
}

void handle_key(GLFWwindow *window, int key, int /*scancode*/, int action, int /*mods*/)
{
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
}

int main()
{
    // Start-up. The error handler comes first, so that errors raised while
    // initialising are reported.
    glfwSetErrorCallback(report_fatal_error);

    if (glfwInit() == GLFW_FALSE) {
        report_fatal_error(0, "Error: glfwInit()");
    }

    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow *window =
        glfwCreateWindow(window_width, window_height, "Simple example", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        report_fatal_error(0, "Error: glfwCreateWindow()");
    }

    glfwMakeContextCurrent(window);
    set_up_scene();
    glfwSetKeyCallback(window, handle_key);
    glfwSetFramebufferSizeCallback(window, handle_framebuffer_size);

    // Frame loop: until Escape or the window system asks the window to close.
    while (glfwWindowShouldClose(window) == GLFW_FALSE) {
        glfwPollEvents();
        draw_scene();
        glfwSwapBuffers(window);
    }

    // Shutdown.
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
