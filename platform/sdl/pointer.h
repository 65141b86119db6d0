// The driver's pointer as the window draws it: an arrow, black outline and
// white fill, with its tip at the driver's position.
#pragma once

#include <cstdint>

namespace pointer {

// Draw the arrow into a 640×480 frame of ARGB pixels (pitch in pixels), clipped to the frame.
void draw(std::uint32_t* frame, int pitch, int x, int y);

}  // namespace pointer
