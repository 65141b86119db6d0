// 8-bit BMP pictures of the 16 colours, written in memory: the headers and
// the 256-entry colour table that every kind the aids and the converter
// write shares, and the kind common viewers open, colour n at index n,
// rows bottom-up and padded to four bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "aids/picture.h"
#include "machine/palette.h"

namespace bmpwrite {

inline constexpr unsigned long offset = 14 + 40 + 256 * 4;  // the pixels, behind both headers and the colour table

// The file header and the information header of an 8-bit picture of size
// bytes in all, then its table of 256 colours; used is how many of them the
// picture uses, 0 for all.
void begin(std::vector<std::uint8_t>& out, unsigned long size, int width, int height, unsigned long pixelbytes,
           unsigned long used, const std::array<vga::rgb, 256>& colours);

std::vector<std::uint8_t> encode(const picture& p);  // for common viewers

}  // namespace bmpwrite
