// The window's side of the aids around the program (platform/session.h):
// the title with the picture's name, the undo keys.
#pragma once

#include <SDL.h>

namespace aids {

// ---- On the program's thread, before the program starts ----
void attach();                              // hand the session the window's hooks

// ---- On the window's thread ----
bool undokey(const SDL_KeyboardEvent& k);   // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; true if k was one of them
void showtitle(SDL_Window* window);         // the latest title, if it changed

}  // namespace aids
