// The size the window really has on the display, in pixels. Without a
// window manager SDL's own idea of it can be wrong: asked for full screen,
// SDL takes the window to be the display's size, though nothing made it so,
// and keeps that size after full screen is left. Under X the window's size
// is asked of the X server; elsewhere SDL's is taken.
#pragma once

#include <SDL_video.h>

namespace window {

void output(SDL_Window* window, int& width, int& height);  // window thread; a round trip to the X server

}  // namespace window
