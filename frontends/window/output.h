// The size the window really has on the display, in pixels. Without a
// window manager SDL's own idea of it can be wrong: asked for full screen,
// SDL takes the window to be the display's size, though nothing made it so,
// and keeps that size after full screen is left; a real change to the size
// it believes in then comes with no event of SDL's. Under X the window's
// size is asked of the X server, and the X server's own notice of each
// change to the window comes through as an event; elsewhere SDL's size is
// taken, and SDL's events tell of its changes.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

namespace window {

void output(SDL_Window* window, int& width, int& height);  // window thread; a round trip to the X server
void watchsize();                    // before the first event: the X server's notices come through, no other
bool resized(const SDL_Event& e);    // e is such a notice: the window's real size may have changed

}  // namespace window
