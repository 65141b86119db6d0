// The window's picture: the program's newest frame, the driver's pointer
// laid over it, and only what changed put on the window.
#pragma once

#include <SDL_video.h>

#include "frontends/window/geometry.h"
#include "frontends/window/looks.h"

namespace scanout {

// Look at the newest frame and the pointer; show what changed, or everything, as looks say;
// the window's real size asked first when it may have changed, or to show everything.
void sample(SDL_Window* window, bool whole, bool measure, const window::looks& looks);
window::area picture();                      // where the picture is in the window, in pixels

}  // namespace scanout
