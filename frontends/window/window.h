// The window's own thread: SDL, the window "Tavrin 3.1" and the speaker's
// sound, with the loop that takes in host events and samples the screen.
// The program runs on the process's main thread beside it.
#pragma once

#include <SDL.h>
#include <string>

#include "frontends/kit/keypointer.h"
#include "frontends/kit/presses.h"
#include "frontends/window/looks.h"

namespace window {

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
    bool measure = true;        // ask the window's real size at the next sample
};

bool handle(const SDL_Event& event, state& s);  // one host event handed on; true when it was input
bool letgo(state& s);                          // let go the clicks the program has now seen; false while one waits

}  // namespace window
