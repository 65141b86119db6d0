// The driver's pointer as the front ends show it: an arrow, black outline
// and white fill, with its tip at the driver's position, drawn over a copy
// of the screen, never into it; for those who need it larger, twice or
// three times the size with a white outline around it, and a magnifier
// beside it (frontends/kit/loupe.h).
#pragma once

#include <cstdint>

#include "machine/graphics.h"

namespace pointer {

using screenful = std::uint8_t[vga::height][vga::width];  // the screen's colour numbers, row by row, as a front end shows them

inline constexpr int sizes = 3;           // the arrow at 1, 2 or 3 times the driver's
inline constexpr int arrowwidth = 12;     // the driver's arrow, in pixels
inline constexpr int arrowheight = 19;

// What a screenful shows besides the picture: graphics mode (black out of it),
// and the pointer, if shown, where it is, at its size, with the magnifier if on.
struct look {
    bool graphics = false, pointer = false;
    int x = 0, y = 0;
    int size = 1;  // 1 to sizes
    int zoom = 0;  // the magnifier's, 0 for none (frontends/kit/loupe.h)
    bool operator==(const look&) const = default;
};

constexpr int reach(int size) { return arrowheight * size + 2; }        // rows the arrow at size may cover, from the one above its tip
int nextsize(int size);                                                 // 1, 2, 3, then 1 again
void draw(screenful& s, int x, int y, int size = 1);                    // the arrow into s, clipped to it
void compose(screenful& out, const screenful* picture, const look& now);  // the picture (black out of graphics mode or without one), the magnifier and the pointer over it

}  // namespace pointer
