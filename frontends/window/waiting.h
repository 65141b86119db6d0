// How the window's thread waits: for the next host event, a wake from
// another thread, or a timeout. Under X it waits on the X server's
// connection and on a descriptor of its own that a wake writes to, so that
// a frame handed over by the program's thread wakes it directly; SDL's own
// wait would have that wake go through the X server and back. An end signal
// writes to the same descriptor (frontends/kit/endsignals.h). Elsewhere it
// waits in SDL, and a wake is an event of its own.
#pragma once

#include <SDL.h>

namespace waiting {

// ---- On the window's thread ----
void start(SDL_Window* window);  // once the window is open
bool wait(int ms);               // until an event is queued in SDL, a wake, or ms; true when woken
bool wakeevent(const SDL_Event& e);  // e is a wake, queued in SDL where SDL waits

// ---- From any thread ----
void wake();                     // the window's thread looks at once
void knock();                    // the same, under X only: safe once SDL is shut down

}  // namespace waiting
