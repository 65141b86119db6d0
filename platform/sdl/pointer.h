// The driver's pointer as the window draws it: an arrow, black outline and
// white fill, with its tip at the driver's position.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

namespace pointer {

// Draw the arrow into a frame of screen colours, clipped to the frame.
void draw(std::uint8_t (&frame)[vga::height][vga::width], int x, int y);

}  // namespace pointer
