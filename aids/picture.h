// A picture of the 16 colours in memory, as the aids' codecs (the pixel
// dump, PNG) and the converter hand pictures to each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers 0-15, row by row
    std::uint8_t& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};
