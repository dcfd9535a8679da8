// picture_check: judges a screenshot of the program's canvas against the
// triangle turned by a number of degrees (turned_triangle, the model the
// scene tests use), for the browser tests.
// Usage: picture_check RGBA_FILE WIDTH HEIGHT DEGREES
//   RGBA_FILE: raw 8-bit RGBA, top row first (ImageMagick's rgba: format).
// Prints nothing and exits 0 when every probed pixel is right; else prints
// the wrong pixels, expected beside observed, and exits 1 (2: bad input).

#include "turned_triangle.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::cerr << "usage: picture_check RGBA_FILE WIDTH HEIGHT DEGREES\n";
        return 2;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Size size{std::stoi(args[1]), std::stoi(args[2])};
    const double degrees = std::stod(args[3]);

    std::ifstream file(args[0], std::ios::binary);
    const std::vector<std::uint8_t> top_first{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
    const std::size_t row_bytes = pixel_index(size, 0, 1) * 4;
    if (top_first.size() != pixel_index(size, 0, size.height) * 4) {
        std::cerr << args[0] << ": expected " << pixel_index(size, 0, size.height) * 4 << " bytes ("
                  << size.width << " x " << size.height << " RGBA), observed " << top_first.size()
                  << "\n";
        return 2;
    }
    // The model counts rows from the bottom, as OpenGL does.
    Picture picture{size, {}};
    picture.rgba.reserve(top_first.size());
    for (int y = size.height - 1; y >= 0; --y) {
        const auto row = top_first.begin() +
                         static_cast<std::ptrdiff_t>(row_bytes * static_cast<std::size_t>(y));
        picture.rgba.insert(picture.rgba.end(), row, row + static_cast<std::ptrdiff_t>(row_bytes));
    }
    const std::string wrong = wrong_pixels(picture, turned_triangle(size, degrees));
    if (!wrong.empty()) {
        std::cout << wrong << "\n";
        return 1;
    }
    return 0;
}
