// The built-in 8x8 bitmap font, generated at build time from a console font:
// 256 characters in code page 437 order, eight rows each, top row first, the
// leftmost pixel in the high bit.
#pragma once

#include <cstdint>

namespace vga {
extern const std::uint8_t font8x8[256][8];
}
