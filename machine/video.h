// Video memory and the viewport: the 640×480 screen of colour numbers the
// graphics library draws into and the front ends read, and the clip
// rectangle its pixel paths keep to.
#pragma once

#include <cstdint>

namespace vga {

inline constexpr int width = 640;
inline constexpr int height = 480;

extern std::uint8_t screen[height][width];  // one colour 0-15 per pixel, row by row

// Set by every call of the graphics library that may write video memory,
// and by screenrow, which hands a row out for writing; cleared by the front
// end that shows the screen when it has looked at it, so that it need not
// compare a screen nobody has drawn on since. Program thread only.
extern bool drawn;

// The rows that calls of the graphics library may have written since the
// aids last looked at the screen: marked wherever drawn is set, a row at a
// time, so that the aids compare their copies of the canvas in those rows
// alone (aids/canvascopy.h); cleared by the aids. Program thread only.
extern bool written[height];

inline void wroterows(int first, int last)  // rows first to last, both on the screen, may have been written
{
    for (int y = first; y <= last; y++)
        written[y] = true;
}

struct clipping {
    int left = 0, top = 0;         // origin of the viewport on the screen
    int x1 = 0, y1 = 0;            // clip rectangle, absolute, inclusive
    int x2 = width - 1, y2 = height - 1;
};
extern clipping clip;              // the viewport as the pixel paths see it

}  // namespace vga
