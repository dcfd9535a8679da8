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

void close_test_window(GLFWwindow *window)
{
    if (window != nullptr) {
        glfwDestroyWindow(window);
    }
    glfwTerminate();
}
