// test_window: opens, resizes and closes the real window the tests draw into.
#include "test_window.h"

#include <gtest/gtest.h>

GLFWwindow *open_test_window()
{
    glfwSetErrorCallback([](int code, const char *description) {
        ADD_FAILURE() << "GLFW error " << code << ": " << description;
    });
    if (glfwInit() == GLFW_FALSE) {
        return nullptr;
    }
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow *window = glfwCreateWindow(800, 600, "test window", nullptr, nullptr);
    if (window != nullptr) {
        glfwMakeContextCurrent(window);
    }
    return window;
}

bool resize_test_window(GLFWwindow *window, int width, int height)
{
    glfwSetWindowSize(window, width, height);
    int framebuffer_width = 0;
    int framebuffer_height = 0;
    // Waits for the server's answer, not for time: the loop ends as soon as
    // the size is there; the bound only keeps a lost request from hanging.
    for (int tries = 0; tries < 200; ++tries) {
        glfwGetFramebufferSize(window, &framebuffer_width, &framebuffer_height);
        if (framebuffer_width == width && framebuffer_height == height) {
            return true;
        }
        glfwWaitEventsTimeout(0.05);
    }
    ADD_FAILURE() << "expected a " << width << " x " << height << " framebuffer, observed "
                  << framebuffer_width << " x " << framebuffer_height;
    return false;
}

void close_test_window(GLFWwindow *window)
{
    if (window != nullptr) {
        glfwDestroyWindow(window);
    }
    glfwTerminate();
}
