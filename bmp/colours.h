// The BMP palette index written for each screen colour, and the RGB the
// screen shows for each colour, shared by the BMP module and the template maker.
#pragma once

#include <cstdint>

namespace tavrin {

inline constexpr std::uint8_t bmpindex[16] = {0, 12, 4, 5, 16, 7, 13, 15, 1, 10, 18, 24, 2, 21, 22, 14};

inline constexpr std::uint32_t screenrgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace tavrin
