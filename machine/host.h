// What every front end provides to the machine: time, keys, the speaker and
// the display mode. Each front end implements these functions; exactly one
// of them is linked into a program. The whole contract, with the threads the
// functions run on, is frontends/kit/frontend.h.
#pragma once

#include <cstdint>

namespace host {
void drivercall();          // a mouse-driver call is being made: the runner's clock ticks, the window may idle
void wait(unsigned ms);     // let ms milliseconds of program time pass
int key();                  // the next key byte, waiting until one is there
void tone(unsigned hz);     // the speaker sounds hz, or falls silent for 0
std::uint64_t now();        // the clock, in milliseconds
void graphics(bool on);     // the display enters (true) or leaves (false) graphics mode
void textclear();           // the text screen is cleared
}  // namespace host
