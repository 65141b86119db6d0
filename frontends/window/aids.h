// The window's side of the aids around the program (aids/session.h):
// the title with the picture's name, the undo keys, the recovery picture in
// the user's state folder with the question about an earlier one, and the
// signals that end the program as its close box does; what the desktop
// clipboard tells the user, in the title for a few seconds.
#pragma once

#include <SDL.h>

namespace aids {

// ---- On the program's thread, before the window opens ----
void attach();                              // hand the session and the clipboard the window's hooks and folder; catch the end signals

// ---- On the window's thread ----
bool undokey(const SDL_KeyboardEvent& k);   // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; true if k was one of them
void serve(SDL_Window* window);             // the latest title, if it changed; an end signal made a close request

}  // namespace aids
