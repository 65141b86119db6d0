// The magnifier: the pixels around the pointer enlarged 2, 4 or 8 times in
// a square beside the pointer, never over the pixel under it nor over the
// arrow, with a grid between the pixels from 4 times on and the pointer's
// own pixel ringed. It is drawn over a copy of the screen, as the pointer
// is (frontends/kit/pointer.h), never into the program's screen.
#pragma once

#include <cstdint>

#include "machine/video.h"

namespace loupe {

using screenful = std::uint8_t[vga::height][vga::width];

inline constexpr int zooms[] = {2, 4, 8};
inline constexpr int firstzoom = 4;   // what the magnifier shows when it is switched on
inline constexpr int gridfrom = 4;    // zooms with a grid
inline constexpr int gap = 6;         // pixels between the pointer and the square
inline constexpr int frame = 2;       // the square's frame: black outside, white inside

struct square {
    int x, y;       // its top-left corner on the screen
    int side;       // in pixels, frame included
    int cells;      // screen pixels shown across, an odd number: the pointer's in the middle
};

int nextzoom(int zoom);                                 // 2, 4, 8, then 2 again
// Where the square goes for the pointer at (px, py), whose arrow reaches
// arrowwidth pixels to the right of it, down from there.
square place(int px, int py, int zoom, int arrowwidth);
void draw(screenful& out, const screenful& picture, int px, int py, int zoom, int arrowwidth);

}  // namespace loupe
