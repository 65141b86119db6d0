// The graphics library's own state, shared by its source files: the drawing
// settings, the font search path, the pending error and the clipped row fill
// that bars, ellipses and text are made of.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "machine/video.h"

namespace vga {

struct settings {
    std::uint8_t colour = 15;      // lines, outlines and text
    std::uint8_t fillcolour = 15;  // bars and the inside of filled ellipses
    int thickness = 1;             // lines: 1 or 3 pixels
    bool exclusive = false;        // lines by exclusive-or instead of copy
    std::string fontpath;          // where initgraph was told the font files lie
};
extern settings pen;

// Error codes for graphresult.
inline constexpr int invalidmode = -10;
inline constexpr int invalidargument = -11;
inline constexpr int fontnotfound = -8;
inline constexpr int invalidfont = -13;
inline constexpr int invalidfontnumber = -14;

void fail(int code);  // remember an error for graphresult

// A one-pixel line between absolute points in colour c, by copy, clipped:
// the strokes of stroked text.
void segment(int x1, int y1, int x2, int y2, std::uint8_t c);

// Set the pixel at the absolute point (x, y) to colour c, clipped.
inline void dot(int x, int y, std::uint8_t c)
{
    if (x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2) {
        screen[y][x] = c;
        drawn = true;
        written[y] = true;
    }
}

// Set n > 0 bytes of one row of video memory from p to colour c; the
// caller marks the row written, as it knows it. The rows of shapes are
// mostly short: a few overlapping wide stores set them without a library
// call.
inline void fill(std::uint8_t* p, std::size_t n, std::uint8_t c)
{
    drawn = true;
    const std::uint64_t wide = 0x0101010101010101u * c;
    if (n >= 16) {
        if (n > 256) {
            std::memset(p, c, n);
            return;
        }
        const std::uint64_t pair[2] = {wide, wide};
        for (std::size_t i = 0; i + 16 < n; i += 16)
            std::memcpy(p + i, pair, 16);
        std::memcpy(p + n - 16, pair, 16);
    } else if (n >= 8) {
        std::memcpy(p, &wide, 8);
        std::memcpy(p + n - 8, &wide, 8);
    } else if (n >= 4) {
        const std::uint32_t half = std::uint32_t(wide);
        std::memcpy(p, &half, 4);
        std::memcpy(p + n - 4, &half, 4);
    } else {
        p[0] = p[n / 2] = p[n - 1] = c;
    }
}

// Fill the row y from x1 to x2 (absolute) in colour c, clipped; nothing when x1 > x2.
inline void row(int x1, int x2, int y, std::uint8_t c)
{
    if (y < clip.y1 || y > clip.y2)
        return;
    x1 = std::max(x1, clip.x1);
    x2 = std::min(x2, clip.x2);
    if (x1 <= x2) {
        written[y] = true;
        fill(&screen[y][x1], std::size_t(x2 - x1 + 1), c);
    }
}

// Fill the rows y1 and y2 from x1 to x2 (absolute) in colour c, clipped: the
// two halves of a symmetric shape, one clipping for both.
inline void rows(int x1, int x2, int y1, int y2, std::uint8_t c)
{
    x1 = std::max(x1, clip.x1);
    x2 = std::min(x2, clip.x2);
    if (x1 > x2)
        return;
    const std::size_t n = std::size_t(x2 - x1 + 1);
    if (y1 >= clip.y1 && y1 <= clip.y2) {
        written[y1] = true;
        fill(&screen[y1][x1], n, c);
    }
    if (y2 != y1 && y2 >= clip.y1 && y2 <= clip.y2) {
        written[y2] = true;
        fill(&screen[y2][x1], n, c);
    }
}

}  // namespace vga
