// handlers_test: the program's key handler against a real window's close flag,
// and its framebuffer-size handler against a real context's viewport.

#include "test_window.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// The program's own handlers, from its entry point's unit.
void handle_key(GLFWwindow *window, int key, int scancode, int action, int mods);
void handle_framebuffer_size(GLFWwindow *window, int width, int height);

namespace {

struct KeyCase {
    int key;
    int action;
    int mods;
    bool closes;
};

std::string describe(const KeyCase &c)
{
    return "key " + std::to_string(c.key) + ", action " + std::to_string(c.action) + ", mods " +
           std::to_string(c.mods);
}

std::vector<KeyCase> key_cases()
{
    // Shift, Control, Alt, Super, Caps Lock and Num Lock in every combination.
    constexpr int all_mods = GLFW_MOD_SHIFT | GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER |
                             GLFW_MOD_CAPS_LOCK | GLFW_MOD_NUM_LOCK;
    std::vector<KeyCase> cases;
    for (int mods = 0; mods <= all_mods; ++mods) {
        cases.push_back({GLFW_KEY_ESCAPE, GLFW_PRESS, mods, true});
        cases.push_back({GLFW_KEY_ESCAPE, GLFW_REPEAT, mods, false});
        cases.push_back({GLFW_KEY_ESCAPE, GLFW_RELEASE, mods, false});
    }
    for (const int key : {GLFW_KEY_UNKNOWN, GLFW_KEY_SPACE, GLFW_KEY_Q, GLFW_KEY_W, GLFW_KEY_ENTER,
                          GLFW_KEY_KP_ENTER, GLFW_KEY_BACKSPACE, GLFW_KEY_F4, GLFW_KEY_PAUSE,
                          GLFW_KEY_GRAVE_ACCENT, GLFW_KEY_MENU}) {
        for (const int action : {GLFW_PRESS, GLFW_REPEAT, GLFW_RELEASE}) {
            for (const int mods : {0, GLFW_MOD_ALT, GLFW_MOD_CONTROL | GLFW_MOD_SHIFT}) {
                cases.push_back({key, action, mods, false});
            }
        }
    }
    return cases;
}

TEST(HandleKey, OnlyAnEscapePressClosesTheWindow)
{
    GLFWwindow *window = open_test_window();
    ASSERT_NE(window, nullptr);
    for (const KeyCase &c : key_cases()) {
        // The scancode is not looked at: X11's Escape keycode, none, and nonsense.
        for (const int scancode : {9, 0, -1, 4321}) {
            glfwSetWindowShouldClose(window, GLFW_FALSE);
            handle_key(window, c.key, scancode, c.action, c.mods);
            EXPECT_EQ(glfwWindowShouldClose(window) == GLFW_TRUE, c.closes)
                << describe(c) << ", scancode " << scancode;
        }
    }
    close_test_window(window);
}

TEST(HandleKey, NoKeyReopensAClosingWindow)
{
    GLFWwindow *window = open_test_window();
    ASSERT_NE(window, nullptr);
    for (const KeyCase &c : key_cases()) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        handle_key(window, c.key, 0, c.action, c.mods);
        EXPECT_EQ(glfwWindowShouldClose(window), GLFW_TRUE) << describe(c);
    }
    close_test_window(window);
}

TEST(HandleFramebufferSize, TheViewportFollowsTheNewSize)
{
    GLFWwindow *window = open_test_window();
    ASSERT_NE(window, nullptr);
    // Sizes that window managers and compositors were seen to give the window.
    for (const std::array<int, 2> size : {std::array<int, 2>{1000, 700}, {1276, 995}, {800, 600}}) {
        handle_framebuffer_size(window, size[0], size[1]);
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, size[0], size[1]}))
            << "viewport (x, y, width, height) after a " << size[0] << " x " << size[1]
            << " framebuffer";
    }
    close_test_window(window);
}

} // namespace
