// The screen's geometry: the whole screen, the canvas on it, the viewports
// set to either, and the pointer's free range. Rectangles are inclusive.
#pragma once

#include <cstdint>

#include "aids/seam.h"

namespace tavrin {

struct rect {
    std::int16_t x1, y1, x2, y2;
};

inline constexpr rect screenrect = {0, 0, 639, 479};
inline constexpr rect canvasrect = {canvas::left, canvas::top, canvas::right, canvas::bottom};  // command id canvas

// The rectangle d pixels in from each edge of r.
constexpr rect inset(rect r, int d)
{
    return {std::int16_t(r.x1 + d), std::int16_t(r.y1 + d), std::int16_t(r.x2 - d), std::int16_t(r.y2 - d)};
}

// (x, y) lies inside r and on none of its edges.
constexpr bool strictlyinside(rect r, int x, int y)
{
    return x > r.x1 && y > r.y1 && x < r.x2 && y < r.y2;
}

void canvasviewport();      // drawing relative to the canvas's corner and cut off at the canvas
void screenviewport();      // drawing on the whole screen again
void confinepointer(rect r);  // the pointer kept inside r
void freepointer();         // the pointer free over the whole screen

}  // namespace tavrin
