// main: the application shell: error policy, window, handlers, frame loop and shutdown.
#include "scene.h"

#include <GLFW/glfw3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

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

// One pass of the frame loop: false, with nothing drawn, once Escape or the
// window system has asked the window to close.
bool run_frame(GLFWwindow *window)
{
    if (glfwWindowShouldClose(window) == GLFW_TRUE) {
        return false;
    }
    glfwPollEvents();
    draw_scene();
    glfwSwapBuffers(window);
    return true;
}

// Shutdown: the program's normal end.
[[noreturn]] void shut_down(GLFWwindow *window)
{
    glfwDestroyWindow(window);
    glfwTerminate();
    std::exit(0);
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
#ifdef __EMSCRIPTEN__
    // A browser shows the canvas only when the script returns to it, so this
    // loop would never show a frame: there, each animation frame runs one
    // pass (0: at the browser's frame rate; 1: this call does not return).
    // The running loop keeps the runtime alive: it is cancelled first, so
    // that the exit status reaches the page.
    emscripten_set_main_loop_arg(
        [](void *arg) {
            if (!run_frame(static_cast<GLFWwindow *>(arg))) {
                emscripten_cancel_main_loop();
                shut_down(static_cast<GLFWwindow *>(arg));
            }
        },
        window, 0, 1);
#endif
    while (run_frame(window)) {
    }
    shut_down(window);
}
