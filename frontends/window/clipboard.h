// The desktop clipboard for the window (aids/desktopclip.h): X's CLIPBOARD
// selection, on a thread of its own with a connection of its own to the
// display named in DISPLAY (a Wayland desktop's XWayland among them). The
// program's thread hands a Copy's picture over and goes on; a fetch waits
// for the answer at most the aid's patience.
#pragma once

#include <string>

namespace clipboard {

// ---- On the program's thread ----
void start();  // once the window is up: the thread started and the aid's hooks set; nothing without an X display
void stop();   // at the end: the picture handed to a clipboard manager if one runs (a second at most), the thread ended

// ---- What the user is told ----
// Set by the window: how the aid's words reach the user, besides stderr.
void tellby(void (*show)(const std::string& text));

}  // namespace clipboard
