// The driver's pointer as the front ends show it: an arrow, black outline
// and white fill, with its tip at the driver's position, drawn over a copy
// of the screen, never into it.
#pragma once

#include <cstdint>

#include "machine/graphics.h"

namespace pointer {

using frame = std::uint8_t[vga::height][vga::width];  // screen colours, as the front end shows them

// What a frame shows besides the picture: graphics mode (black out of it),
// and the pointer, if shown, where it is.
struct look {
    bool graphics = false, pointer = false;
    int x = 0, y = 0;
    bool operator==(const look&) const = default;
};

void draw(frame& f, int x, int y);                             // the arrow into f, clipped to it
void compose(frame& out, const frame* picture, const look& now);  // the picture (black out of graphics mode or without one), the pointer over it

}  // namespace pointer
