// What both PNG decoders do with the pixels they decode, handed over as
// 8-bit RGBA in any order: each laid on white, as on the canvas, and
// brought to the nearest of the 16 colours as the converter maps them; a PNG
// larger than the canvas scaled down to fit it, its aspect kept, each pixel
// of the picture the average of the PNG's pixels it covers. Nothing is kept
// of a larger PNG but a sum for each pixel of the picture, so that scaling
// costs no more memory than the canvas. And the passes of an interlaced PNG.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "aids/picture.h"
#include "aids/seam.h"

namespace adam7 {

// One pass of a PNG's rows: the pixels at start + k × step, across and down.
struct pass {
    std::uint32_t xstart, ystart, xstep, ystep;
    std::uint32_t columns(std::uint32_t width) const { return width > xstart ? (width - xstart + xstep - 1) / xstep : 0; }
    std::uint32_t rows(std::uint32_t height) const { return height > ystart ? (height - ystart + ystep - 1) / ystep : 0; }
};

inline constexpr std::array<pass, 7> seven = {{
    {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2},
}};
inline constexpr std::array<pass, 1> whole = {{{0, 0, 1, 1}}};

// The passes of a picture, in the order its rows are stored.
struct passlist {
    const pass* first;
    std::size_t count;
    const pass* begin() const { return first; }
    const pass* end() const { return first + count; }
};
inline passlist passes(bool interlaced)
{
    return interlaced ? passlist{seven.data(), seven.size()} : passlist{whole.data(), whole.size()};
}

}  // namespace adam7

namespace pngfile {

// The largest picture read as it is: the canvas, unless a caller takes
// larger ones; a larger picture is refused, or scaled down to fit.
struct bounds {
    int width, height;
    bool operator==(const bounds&) const = default;
};
inline constexpr bounds canvassize{canvas::columns, canvas::rows};

// What the picture read does not hold of the PNG, the weightiest when it is
// more than one: a picture that holds it exactly is one the program may save
// over it again.
enum class loss { none, colours, transparency, size };

class fitting {
public:
    fitting(std::uint32_t width, std::uint32_t height, bounds largest);  // the PNG's size, within the limits

    // count pixels of the PNG's row y, four bytes each, at x = xstart, xstart + xstep, ...
    void take(std::uint32_t y, const std::uint8_t* rgba, std::uint32_t count, std::uint32_t xstart = 0,
              std::uint32_t xstep = 1);
    void finish(picture& p, loss& lost) const;  // the picture, and what it does not hold of the PNG

private:
    std::uint32_t width, height;
    int columns, rows;                  // the picture's size
    bool scaling;
    std::vector<std::uint16_t> tocolumn, torow;  // the picture's column of each of the PNG's, and row
    std::vector<std::uint64_t> sums;    // scaling: red, green, blue and count for each pixel of the picture
    std::vector<std::uint8_t> colours;  // else: each pixel's colour
    bool opaque = true, onpalette = true;
};

}  // namespace pngfile
