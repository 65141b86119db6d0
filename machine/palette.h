// The 16 colours of the screen as red, green and blue, in the standard
// order: the one table that the window, the runner's shots, PNG and BMP
// files and the icon all take their colours from.
#pragma once

#include <cstdint>

namespace vga {

struct rgb {
    std::uint8_t r, g, b;
};

inline constexpr rgb palette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The colour nearest to r, g, b by squared distance; the lower number wins a tie.
constexpr std::uint8_t nearest(int r, int g, int b)
{
    int best = 0;
    long bestdistance = -1;
    for (int c = 0; c < 16; c++) {
        long dr = r - palette[c].r, dg = g - palette[c].g, db = b - palette[c].b;
        long distance = dr * dr + dg * dg + db * db;
        if (bestdistance < 0 || distance < bestdistance) {
            best = c;
            bestdistance = distance;
        }
    }
    return std::uint8_t(best);
}

}  // namespace vga
