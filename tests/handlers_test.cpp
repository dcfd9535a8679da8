// handlers_test: the program's key handler against a real window's close flag,
// and its framebuffer-size handler against a real context's viewport.

#include "test_window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The program's own handlers, from its entry point's unit.
void handle_key(GLFWwindow *window, int key, int scancode, int action, int mods);
void handle_framebuffer_size(GLFWwindow *window, int width, int height);

namespace {

// A GLFW constant and its name, so that a failure names what it sent.
struct Named {
    int value;
    const char *name;
};
#define NAMED(constant) (Named{constant, #constant})

// The keys sent: Escape, and keys that must never close the window.
constexpr std::array keys{NAMED(GLFW_KEY_ESCAPE),
                          NAMED(GLFW_KEY_UNKNOWN),
                          NAMED(GLFW_KEY_SPACE),
                          NAMED(GLFW_KEY_Q),
                          NAMED(GLFW_KEY_W),
                          NAMED(GLFW_KEY_ENTER),
                          NAMED(GLFW_KEY_KP_ENTER),
                          NAMED(GLFW_KEY_BACKSPACE),
                          NAMED(GLFW_KEY_F4),
                          NAMED(GLFW_KEY_PAUSE),
                          NAMED(GLFW_KEY_GRAVE_ACCENT),
                          NAMED(GLFW_KEY_MENU)};
constexpr std::array actions{Named{GLFW_PRESS, "press"}, Named{GLFW_REPEAT, "repeat"},
                             Named{GLFW_RELEASE, "release"}};
constexpr std::array modifiers{NAMED(GLFW_MOD_SHIFT),     NAMED(GLFW_MOD_CONTROL),
                               NAMED(GLFW_MOD_ALT),       NAMED(GLFW_MOD_SUPER),
                               NAMED(GLFW_MOD_CAPS_LOCK), NAMED(GLFW_MOD_NUM_LOCK)};

struct KeyCase {
    int key;
    int action;
    int mods;
    bool closes;
};

template <std::size_t size> std::string name_of(const std::array<Named, size> &table, int value)
{
    for (const Named &entry : table) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::to_string(value);
}

std::string describe(const KeyCase &c)
{
    std::string mods;
    for (const Named &modifier : modifiers) {
        if ((c.mods & modifier.value) != 0) {
            mods += (mods.empty() ? "" : "|") + std::string(modifier.name);
        }
    }
    return name_of(keys, c.key) + ", " + name_of(actions, c.action) + ", " +
           (mods.empty() ? "no modifiers" : mods);
}

// Every combination of the modifiers, none included.
std::vector<int> every_modifier_combination()
{
    std::vector<int> combinations{0};
    for (const Named &modifier : modifiers) {
        const std::size_t count = combinations.size();
        for (std::size_t i = 0; i < count; ++i) {
            combinations.push_back(combinations[i] | modifier.value);
        }
    }
    return combinations;
}

std::vector<KeyCase> key_cases()
{
    std::vector<KeyCase> cases;
    for (const Named &key : keys) {
        // Escape, in every modifier combination, closes the window on its press;
        // every other key, with a few combinations, never does.
        const bool closing = key.value == GLFW_KEY_ESCAPE;
        const std::vector<int> mods_tried =
            closing ? every_modifier_combination()
                    : std::vector<int>{0, GLFW_MOD_ALT, GLFW_MOD_CONTROL | GLFW_MOD_SHIFT};
        for (const int mods : mods_tried) {
            for (const Named &action : actions) {
                cases.push_back(
                    {key.value, action.value, mods, closing && action.value == GLFW_PRESS});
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
