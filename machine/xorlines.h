// The one thing the graphics library tells the layer above it: each line it
// is about to draw in exclusive-or mode, a rubber band's, in screen pixels.
// The front ends' kit sets the hook (frontends/kit/band.h); the library
// names no one.
#pragma once

namespace vga {

using xorline = void (*)(int x1, int y1, int x2, int y2, int colour);
void watchxorlines(xorline seen);  // seen() before each such line; nullptr for none

}  // namespace vga
