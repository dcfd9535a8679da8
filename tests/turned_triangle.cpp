// turned_triangle: the triangle's geometry and colours as the scene draws
// them, turned about the vertical axis, and the pixel comparison.
#include "turned_triangle.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr double pi = 3.14159265358979323846;

struct Point {
    double x, y;
};

// Smooth shading rounds slightly differently from one driver to the next;
// alpha is written whole, so it must be exact.
constexpr Colour tolerance{6.0, 6.0, 6.0, 0.0};
// How many wrong pixels one failure lists.
constexpr std::size_t listed_pixels = 5;

std::string describe(const Colour &colour)
{
    std::ostringstream text;
    for (std::size_t i = 0; i < colour.size(); ++i) {
        text << (i == 0 ? "" : " ");
        if (colour[i] == any) {
            text << '*';
        } else {
            text << std::lround(colour[i]);
        }
    }
    return text.str();
}

// The corners as the scene draws them, each with its colour: the one place
// the tests state the triangle's colours.
struct Corner {
    Point at;
    Colour colour;
};
constexpr std::array<Corner, 3> corners{{{{0.0, 1.0}, {255.0, 0.0, 0.0, 255.0}},
                                         {{-1.0, -1.0}, {0.0, 255.0, 0.0, 255.0}},
                                         {{1.0, -1.0}, {0.0, 0.0, 255.0, 255.0}}}};

// Where a corner lands in window pixels (origin bottom left) once the triangle
// is turned by `degrees` about the vertical axis: x shrinks by the cosine, y
// stays, and the identity projection maps [-1, 1] onto the whole framebuffer.
Point corner_on_screen(const Point &corner, double degrees, Size size)
{
    const double turned_x = corner.x * std::cos(degrees * pi / 180.0);
    return {(turned_x + 1.0) * size.width / 2.0, (corner.y + 1.0) * size.height / 2.0};
}

double cross(const Point &a, const Point &b, const Point &p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Pixels closer than this to an edge of the triangle are not judged.
constexpr double edge_margin = 1.5;

} // namespace

std::size_t pixel_index(Size size, int x, int y)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
           static_cast<std::size_t>(x);
}

std::vector<Probe> every_pixel(Size size, const Colour &expected)
{
    std::vector<Probe> probes;
    probes.reserve(pixel_index(size, 0, size.height));
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            probes.push_back({x, y, expected});
        }
    }
    return probes;
}

std::vector<Probe> turned_triangle(Size size, double degrees)
{
    std::array<Point, 3> screen{};
    std::transform(corners.begin(), corners.end(), screen.begin(), [&](const Corner &corner) {
        return corner_on_screen(corner.at, degrees, size);
    });
    // Signed area; negative when the turn has mirrored the triangle.
    const double area = cross(screen[0], screen[1], screen[2]);
    std::vector<Probe> probes;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const Point centre{x + 0.5, y + 0.5};
            const std::array<double, 3> weight{cross(screen[1], screen[2], centre) / area,
                                               cross(screen[2], screen[0], centre) / area,
                                               cross(screen[0], screen[1], centre) / area};
            // Distance in pixels from each edge, positive inside.
            bool well_inside = std::abs(area) > 1.0;
            bool well_outside = !well_inside;
            for (std::size_t i = 0; i < 3; ++i) {
                const Point &a = screen.at((i + 1) % 3);
                const Point &b = screen.at((i + 2) % 3);
                const double distance =
                    weight.at(i) * std::abs(area) / std::hypot(b.x - a.x, b.y - a.y);
                well_inside = well_inside && distance > edge_margin;
                well_outside = well_outside || distance < -edge_margin;
            }
            if (well_inside) {
                Colour mixed{0.0, 0.0, 0.0, 255.0};
                for (std::size_t i = 0; i < 3; ++i) {
                    for (std::size_t channel = 0; channel < 3; ++channel) {
                        mixed.at(channel) += weight.at(i) * corners.at(i).colour.at(channel);
                    }
                }
                probes.push_back({x, y, mixed});
            } else if (well_outside) {
                probes.push_back({x, y, black});
            }
        }
    }
    return probes;
}

std::string wrong_pixels(const Picture &picture, const std::vector<Probe> &probes)
{
    std::size_t wrong = 0;
    std::ostringstream first_wrong;
    for (const Probe &probe : probes) {
        const std::size_t at = pixel_index(picture.size, probe.x, probe.y) * 4;
        Colour observed{};
        bool right = true;
        for (std::size_t i = 0; i < observed.size(); ++i) {
            observed[i] = picture.rgba[at + i];
            right = right && (probe.expected[i] == any ||
                              std::abs(observed[i] - probe.expected[i]) <= tolerance[i]);
        }
        if (!right && ++wrong <= listed_pixels) {
            first_wrong << "\n  at (" << probe.x << ", " << probe.y << ") expected "
                        << describe(probe.expected) << ", observed " << describe(observed);
        }
    }
    if (wrong == 0) {
        return {};
    }
    std::ostringstream text;
    text << wrong << " of " << probes.size()
         << " pixels wrong (RGBA; * is any):" << first_wrong.str();
    return text.str();
}
