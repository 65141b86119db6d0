// The screen handed from the program's thread to the window's. The program
// thread copies video memory at the moments when it shows what the program
// means to show (about to wait or read a key; about to pause, or at a driver
// call when the window asks), and the window's thread takes the newest copy.
// Three buffers change hands under one lock, so neither thread ever reads
// memory the other is writing.
//
// While a rubber band is dragged (frontends/kit/band.h) the screen at a driver
// call holds no band: the window's wish is then answered at the moment the
// band stands whole, and the pointer, hidden only while the band is drawn,
// goes with it, so the window shows the band and the pointer as a person
// saw them on the original screen.
#pragma once

#include <cstdint>

#include "machine/graphics.h"

namespace frames {

struct frame {
    std::uint8_t pixels[vga::height][vga::width] = {};
    bool graphics = false;  // in graphics mode; out of it the window is black
    bool pointer = false;   // the program showed the pointer during the time the frame stands for
};

// ---- On the program's thread ----
void graphics(bool on);  // the display enters or leaves graphics mode
void poll();             // a driver call: hand the screen over if the window asked for it
void whole();            // the screen holds a rubber band whole: hand it over if the window asked
void pausing();          // the program is about to pause: hand over what changed, unless a band is under way
void waiting();          // the program is about to wait or read a key: hand over what changed

// ---- On the window's thread ----
void wish();                      // the window would like the screen as it is now
const frame* take();              // the newest frame handed over since the last take, or nullptr
void onready(void (*wake)());     // called on the program's thread after each hand-over; set before the program runs

}  // namespace frames
