// The BMP palette index written for each screen colour, and the palette of
// the export template that follows from it, shared by the BMP module, the
// template maker and the converter.
#pragma once

#include <array>
#include <cstdint>

#include "machine/palette.h"

namespace tavrin {

inline constexpr std::uint8_t bmpindex[16] = {0, 12, 4, 5, 16, 7, 13, 15, 1, 10, 18, 24, 2, 21, 22, 14};

// Each index of the colour table holds the RGB of its screen colour; every other index is black.
inline constexpr std::array<vga::rgb, 256> bmppalette = [] {
    std::array<vga::rgb, 256> table{};
    for (int c = 0; c < 16; c++)
        table[bmpindex[c]] = vga::palette[c];
    return table;
}();

}  // namespace tavrin
