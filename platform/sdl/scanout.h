// The window's picture: video memory sampled like a scan-out, the driver's
// pointer laid over it, and a frame presented only when something changed.
#pragma once

#include <SDL_render.h>

namespace scanout {

bool open(SDL_Renderer* renderer);  // the texture the screen is copied into
void close();
void graphics(bool on);             // (any thread) graphics mode entered or left; outside it the window is black
void sample(bool force);            // look at the screen and the pointer; present if changed or forced

}  // namespace scanout
