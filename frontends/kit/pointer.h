// The driver's pointer as the front ends show it: an arrow, black outline
// and white fill, with its tip at the driver's position, drawn over a copy
// of the screen, never into it.
#pragma once

#include <cstdint>

#include "machine/graphics.h"

namespace pointer {

using screenful = std::uint8_t[vga::height][vga::width];  // the screen's colour numbers, row by row, as a front end shows them

// What a screenful shows besides the picture: graphics mode (black out of it),
// and the pointer, if shown, where it is.
struct look {
    bool graphics = false, pointer = false;
    int x = 0, y = 0;
    bool operator==(const look&) const = default;
};

void draw(screenful& s, int x, int y);                                  // the arrow into s, clipped to it
void compose(screenful& out, const screenful* picture, const look& now);  // the picture (black out of graphics mode or without one), the pointer over it

}  // namespace pointer
