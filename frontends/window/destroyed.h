// The window destroyed from outside (xdotool windowclose, a window manager
// that kills it): X then answers every request on it with an error, which
// Xlib would print raw and end the process on. Such an error is taken as the
// window's close request instead, and ends the program as the close button
// does.
#pragma once

#include <SDL.h>

namespace destroyed {

void watch();                   // before SDL starts: X errors come to this module first
void window(SDL_Window* w);     // the window whose errors mean it is gone

}  // namespace destroyed
