// turned_triangle: the analytic picture of the scene's triangle turned by a
// number of degrees, as pixels to probe, and the comparison of a picture with
// them. The scene tests judge the GL back buffer with it, picture_check a
// browser's screenshot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Size {
    int width, height;
};

// Red, green, blue and alpha in 0..255; a channel that is `any` is not judged.
using Colour = std::array<double, 4>;
constexpr double any = -1.0;
constexpr Colour black{0.0, 0.0, 0.0, 255.0};

struct Probe {
    int x, y; // window pixels, origin bottom left
    Colour expected;
};

// A picture: RGBA bytes, bottom row first, as OpenGL reads a buffer back.
struct Picture {
    Size size;
    std::vector<std::uint8_t> rgba;
};

// Where pixel (x, y) is in a picture of `size`, counted in pixels.
std::size_t pixel_index(Size size, int x, int y);

// Every pixel of a picture of `size`, each expected to be `expected`.
std::vector<Probe> every_pixel(Size size, const Colour &expected);

// What a framebuffer of `size` shows with the triangle turned by `degrees`:
// each pixel well inside it mixes the corners' colours by its barycentric
// weights (smooth shading), each pixel well outside it is black, all opaque.
// Pixels near an edge are not judged.
std::vector<Probe> turned_triangle(Size size, double degrees);

// Compares the picture with every probe: empty when all are right, else how
// many probed pixels are wrong and the first few of them, expected beside
// observed.
std::string wrong_pixels(const Picture &picture, const std::vector<Probe> &probes);
