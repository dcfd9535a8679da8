// Draws with the real scene code into a real 800 x 600 OpenGL context and
// checks the pixels and the modelview matrix that the driver hands back against
// the geometry of a triangle turned by the frame number in degrees.
//
// The scene's rotation accumulates across frames in one context, so the tests
// walk forward through one run of frames, in the order they are declared.

#include "scene.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int width = 800;
constexpr int height = 600;
constexpr double pi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

struct Point {
    double x, y;
};

// The corners as the scene draws them: red apex, green and blue base corners.
constexpr std::array<Point, 3> corners{{{0.0, 1.0}, {-1.0, -1.0}, {1.0, -1.0}}};

// Where a corner lands in window pixels (origin bottom left) once the triangle
// is turned by `degrees` about the vertical axis: x shrinks by the cosine, y
// stays, and the identity projection maps [-1, 1] onto the whole window.
Point corner_on_screen(const Point &corner, double degrees)
{
    const double turned_x = corner.x * std::cos(degrees * pi / 180.0);
    return {(turned_x + 1.0) * width / 2.0, (corner.y + 1.0) * height / 2.0};
}

double cross(const Point &a, const Point &b, const Point &p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

GLFWwindow *window = nullptr;
int frames_drawn = 0;

class Scene : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        window = open_test_window();
        ASSERT_NE(window, nullptr) << "no OpenGL context";
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::printf("OpenGL renderer: %s\n",
                    reinterpret_cast<const char *>(glGetString(GL_RENDERER)));
    }
    static void TearDownTestSuite()
    {
        close_test_window(window);
        window = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(window, nullptr);
    }

    // Draws frames until `frame` frames have been drawn since the context was
    // made, as the program's loop would.
    static void draw_until(int frame)
    {
        ASSERT_GE(frame, frames_drawn) << "frames only go forward; run the tests in order";
        while (frames_drawn < frame) {
            draw_scene();
            ++frames_drawn;
        }
    }

    static std::vector<std::uint8_t> read_back_buffer()
    {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 3));
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static Rgb pixel(const std::vector<std::uint8_t> &pixels, int x, int y)
    {
        const auto at = static_cast<std::size_t>((y * width + x) * 3);
        return {pixels[at] / 255.0, pixels[at + 1] / 255.0, pixels[at + 2] / 255.0};
    }

    // Largest difference between the modelview matrix and a rotation of
    // `degrees` about the Y axis, over all sixteen elements.
    static double modelview_error(double degrees)
    {
        std::array<float, 16> m{};
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        const double c = std::cos(degrees * pi / 180.0);
        const double s = std::sin(degrees * pi / 180.0);
        // Column-major, as OpenGL returns it.
        const std::array<double, 16> expected{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
        double error = 0.0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            error = std::max(error, std::abs(static_cast<double>(m[i]) - expected[i]));
        }
        return error;
    }
};

constexpr double colour_tolerance = 6.0 / 255.0;
// Pixels closer than this to an edge of the triangle are not judged.
constexpr double edge_margin = 1.5;

void expect_colour(const Rgb &actual, const Rgb &expected, int x, int y)
{
    EXPECT_NEAR(actual.r, expected.r, colour_tolerance) << "red at (" << x << ", " << y << ")";
    EXPECT_NEAR(actual.g, expected.g, colour_tolerance) << "green at (" << x << ", " << y << ")";
    EXPECT_NEAR(actual.b, expected.b, colour_tolerance) << "blue at (" << x << ", " << y << ")";
}

TEST_F(Scene, EachFrameShowsTheTriangleTurnedByItsNumberInDegrees)
{
    // Frames 90 and 270 are edge-on; 180 is the mirror image; 360 is a full turn.
    for (const int frame : {1, 30, 60, 90, 135, 180, 225, 270, 300, 359, 360, 361}) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        draw_until(frame);
        const double degrees = frame % 360;
        EXPECT_LT(modelview_error(degrees), 1e-5);

        const auto pixels = read_back_buffer();
        std::array<Point, 3> screen{};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            screen[i] = corner_on_screen(corners[i], degrees);
        }
        // Signed area; negative when the turn has mirrored the triangle.
        const double area = cross(screen[0], screen[1], screen[2]);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < height; y += 3) {
            for (int x = 0; x < width; x += 3) {
                const Point centre{x + 0.5, y + 0.5};
                const std::array<double, 3> weight{cross(screen[1], screen[2], centre) / area,
                                                   cross(screen[2], screen[0], centre) / area,
                                                   cross(screen[0], screen[1], centre) / area};
                // Distance in pixels from each edge, positive inside.
                bool well_inside = std::abs(area) > 1.0;
                bool well_outside = !well_inside;
                for (std::size_t i = 0; i < 3; ++i) {
                    const Point &a = screen[(i + 1) % 3];
                    const Point &b = screen[(i + 2) % 3];
                    const double distance =
                        weight[i] * std::abs(area) / std::hypot(b.x - a.x, b.y - a.y);
                    well_inside = well_inside && distance > edge_margin;
                    well_outside = well_outside || distance < -edge_margin;
                }
                if (well_inside) {
                    ++inside;
                    // Smooth shading: each corner's colour weighs by its barycentric weight.
                    expect_colour(pixel(pixels, x, y), {weight[0], weight[1], weight[2]}, x, y);
                } else if (well_outside) {
                    ++outside;
                    expect_colour(pixel(pixels, x, y), {0.0, 0.0, 0.0}, x, y);
                }
            }
        }
        if (frame % 180 == 90) {
            EXPECT_EQ(inside, 0);
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()))
                << "an edge-on triangle covers no pixel";
        } else {
            EXPECT_GT(inside, 1000);
            EXPECT_GT(outside, 1000);
        }
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST_F(Scene, HalfATurnMirrorsThePicture)
{
    draw_until(360 + 180);
    const auto pixels = read_back_buffer();
    const Rgb bottom_right = pixel(pixels, width - 10, 2);
    const Rgb bottom_left = pixel(pixels, 9, 2);
    const Rgb top_centre = pixel(pixels, width / 2, height - 3);
    EXPECT_GT(bottom_right.g, 0.9) << "green at the bottom right";
    EXPECT_GT(bottom_left.b, 0.9) << "blue at the bottom left";
    EXPECT_GT(top_centre.r, 0.9) << "red still at the top";
}

TEST_F(Scene, RotationStaysExactOverLongRuns)
{
    // Single precision rounding, left to accumulate, is about 5e-4 by here.
    double worst = 0.0;
    int worst_frame = 0;
    for (int frame = frames_drawn + 1; frame <= 36000; ++frame) {
        draw_until(frame);
        const double error = modelview_error(frame % 360);
        if (error > worst) {
            worst = error;
            worst_frame = frame;
        }
    }
    EXPECT_LT(worst, 1e-5) << "at frame " << worst_frame;
    glFinish();
}

} // namespace
