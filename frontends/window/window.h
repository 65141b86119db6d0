// The window's own thread: SDL, the window "Tavrin 3.1" and the speaker's
// sound, with the loop that takes in host events and samples the screen.
// The program runs on the process's main thread beside it.
#pragma once

#include <SDL.h>
#include <string>

#include "frontends/kit/keypointer.h"
#include "frontends/kit/presses.h"

namespace window {

// How the window shows the screen, for those who need more than the
// program's own look: none of it reaches the program's screen.
struct looks {
    int pointersize = 1;     // the arrow 1, 2 or 3 times the driver's (frontends/kit/pointer.h)
    bool magnifier = false;  // the magnifier shown (frontends/kit/loupe.h)
    int zoom = 4;            // and its zoom: 2, 4 or 8
    bool contrast = false;   // the letterbox white, in place of black
};

// ---- For the process ----
bool open(const looks& start, std::string& error);  // start the thread, wait for the window; false and why when there is no display
void close();                   // stop the thread and shut SDL down; registered to run at exit
bool running();                 // the window is up (false while static objects are built)

// ---- On the window's thread ----
struct state {                 // what the window's thread keeps of its own
    SDL_Window* window = nullptr;
    presses buttons;            // host buttons held, short clicks kept until the program has seen them
    keypointer pointerkeys;     // the keyboard as a pointer
    bool spacetaken = false;    // the pointer took the last Space: its text is not typed
    looks shown;                // how the screen is shown
    bool redraw = true;         // show the whole picture at the next sample
};

bool handle(const SDL_Event& event, state& s);  // one host event handed on; true when it was input
bool letgo(state& s);                          // let go the clicks the program has now seen; false while one waits

}  // namespace window
