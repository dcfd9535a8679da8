// scene_test: draws with the real scene code into real OpenGL contexts and
// checks the pixels and the modelview matrix that the driver hands back against
// the geometry of a triangle turned by the frame number in degrees.
//
// Each test opens its own window and context, so the tests pass in any order.

#include "scene.h"
#include "test_window.h"
#include "turned_triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int frames_per_turn = 360;

Picture read_back_buffer(Size size)
{
    Picture picture{size, std::vector<std::uint8_t>(pixel_index(size, 0, size.height) * 4)};
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    return picture;
}

// Compares the picture with every probe and reports at most once per picture.
void expect_pixels(const Picture &picture, const std::vector<Probe> &probes)
{
    const std::string wrong = wrong_pixels(picture, probes);
    if (!wrong.empty()) {
        ADD_FAILURE() << wrong;
    }
}

std::array<float, 16> modelview_matrix()
{
    std::array<float, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// Largest difference between the modelview matrix and a rotation of
// `degrees` about the Y axis, over all sixteen elements.
double modelview_error(double degrees)
{
    const std::array<float, 16> m = modelview_matrix();
    const double c = std::cos(degrees * pi / 180.0);
    const double s = std::sin(degrees * pi / 180.0);
    // Column-major, as OpenGL returns it.
    const std::array<double, 16> expected{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    double error = 0.0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        error = std::max(error, std::abs(static_cast<double>(m.at(i)) - expected.at(i)));
    }
    return error;
}

// The state of the test that is running; SetUp starts it afresh.
GLFWwindow *window = nullptr;
Size size{};
int frames_drawn = 0;

// A fresh context starts with the identity, but the scene's count of frames
// into the turn lives in the process and goes on from the last test. Drawing
// to the end of that turn, where the scene reloads the exact identity, brings
// both back to where the program starts.
void finish_the_turn()
{
    constexpr std::array<float, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int frame = 0; frame < frames_per_turn; ++frame) {
        draw_scene();
        if (modelview_matrix() == identity) {
            return;
        }
    }
    FAIL() << "expected the exact identity at the end of a turn, observed none in "
           << frames_per_turn << " frames";
}

// Draws frames until `frame` frames have been drawn in this test, as the
// program's loop would.
void draw_until(int frame)
{
    ASSERT_GE(frame, frames_drawn) << "frames only go forward";
    while (frames_drawn < frame) {
        draw_scene();
        ++frames_drawn;
    }
}

// Checks the back buffer against the triangle as the current frame turns it,
// and that the check covers both the triangle and the background.
void expect_turned_triangle()
{
    const double degrees = frames_drawn % frames_per_turn;
    const std::vector<Probe> probes = turned_triangle(size, degrees);
    const auto inside = std::count_if(probes.begin(), probes.end(),
                                      [](const Probe &p) { return p.expected != black; });
    const auto outside = static_cast<std::ptrdiff_t>(probes.size()) - inside;
    if (frames_drawn % 180 == 90) {
        EXPECT_EQ(inside, 0) << "an edge-on triangle covers no pixel";
    } else {
        EXPECT_GT(inside, 10000) << "pixels judged inside the triangle";
    }
    EXPECT_GT(outside, 10000) << "pixels judged on the background";
    expect_pixels(read_back_buffer(size), probes);
}

// Each test gets its own window and context, set up as the program sets up its own.
class Scene : public ::testing::Test {
  protected:
    void SetUp() override
    {
        size = {800, 600};
        frames_drawn = 0;
        window = open_test_window();
        ASSERT_NE(window, nullptr) << "no OpenGL context";
        set_up_scene();
        finish_the_turn();
    }

    void TearDown() override
    {
        close_test_window(window);
        window = nullptr;
    }
};

TEST_F(Scene, EachFrameShowsTheTriangleTurnedByItsNumberInDegrees)
{
    // Frames 90 and 270 are edge-on; 180 is the mirror image; 360 is a full turn.
    for (const int frame : {1, 30, 60, 90, 135, 180, 225, 270, 300, 359, 360, 361}) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        draw_until(frame);
        EXPECT_LT(modelview_error(frame % frames_per_turn), 1e-5);
        expect_turned_triangle();
        if (HasFailure()) {
            return;
        }
    }
}

TEST_F(Scene, HalfATurnMirrorsThePicture)
{
    draw_until(frames_per_turn + 180);
    // The unturned picture, mirrored left to right: green corner bottom right,
    // blue bottom left, red still at the top, and every shade between swapped.
    std::vector<Probe> probes = turned_triangle(size, 0.0);
    for (Probe &probe : probes) {
        probe.x = size.width - 1 - probe.x;
    }
    expect_pixels(read_back_buffer(size), probes);
}

TEST_F(Scene, EveryPixelIsOpaque)
{
    // Without alpha bits every pixel would read 255 whatever was cleared.
    GLint alpha_bits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alpha_bits);
    ASSERT_GT(alpha_bits, 0) << "expected a context with alpha bits, observed none";
    // glGetString's bytes are text.
    const auto *renderer =
        reinterpret_cast<const char *>( // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
            glGetString(GL_RENDERER));
    std::cout << renderer << ", " << alpha_bits << " alpha bits\n";

    // Frame 1 covers half the window with the triangle; the rest is background.
    draw_until(1);
    expect_pixels(read_back_buffer(size), every_pixel(size, {any, any, any, 255.0}));
}

TEST_F(Scene, ThePictureFillsAFramebufferOfAnotherSize)
{
    // Window managers and compositors can resize the fixed-size window:
    // larger, smaller, and back.
    struct Step {
        Size size;
        int frame;
    };
    for (const Step step : {Step{{1000, 700}, 30}, Step{{640, 480}, 60}, Step{{800, 600}, 120}}) {
        SCOPED_TRACE(::testing::Message()
                     << step.size.width << " x " << step.size.height << ", frame " << step.frame);
        if (!resize_test_window(window, step.size.width, step.size.height)) {
            return;
        }
        // The driver takes the window's new size up at a buffer swap, which
        // the program makes after every frame.
        glfwSwapBuffers(window);
        size = step.size;
        // What the program's framebuffer-size handler does.
        resize_scene(size.width, size.height);
        draw_until(step.frame);
        expect_turned_triangle();
    }
}

TEST_F(Scene, RotationStaysExactOverLongRuns)
{
    // Single precision rounding, left to accumulate, is about 5e-4 by here.
    double worst = 0.0;
    int worst_frame = 0;
    for (int frame = 1; frame <= 100 * frames_per_turn; ++frame) {
        draw_until(frame);
        const double error = modelview_error(frame % frames_per_turn);
        if (error > worst) {
            worst = error;
            worst_frame = frame;
        }
    }
    EXPECT_LT(worst, 1e-5) << "at frame " << worst_frame;
    glFinish();
}

} // namespace
