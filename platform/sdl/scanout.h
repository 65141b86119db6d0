// The window's picture: video memory sampled like a scan-out, the driver's
// pointer laid over it, and only what changed put on the window.
#pragma once

#include <SDL_video.h>

namespace scanout {

void graphics(bool on);                      // (any thread) graphics mode on or off; when off the window is black
void sample(SDL_Window* window, bool whole); // look at the screen and the pointer; show what changed, or everything

}  // namespace scanout
