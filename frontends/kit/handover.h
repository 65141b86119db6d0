// When a front end takes the screen to show it. The program draws straight
// into video memory and never says that a picture is done, so a copy taken
// at any moment may hold a picture half drawn, and a copy taken at a driver
// call never holds a rubber band (frontends/kit/band.h). The screen is
// handed over at the moments when it shows what the program means to show:
//  - at a driver call, once the display has asked for a picture (wish): at
//    once, or, while a band may be under way, at the moment the band stands
//    whole, waiting for that moment at most `patience`, but for at least
//    `patientcalls` driver calls, so that a program slowed down (by a
//    browser busy with something else, say) still gets there;
//  - before a driver call pauses by the idle rule (frontends/kit/pace.h),
//    unless a band is under way;
//  - before the program waits out a delay or waits for a key.
// A snapshot goes to the front end only when it differs from the last one.
// The pointer goes with it as the program showed it: a drag hides the
// pointer only while it draws its band, so the pointer counts as shown when
// it was shown at the last hand-over or at any driver call since.
#pragma once

#include <bitset>
#include <chrono>

#include "frontends/kit/pointer.h"

namespace handover {

using screenful = pointer::screenful;
using rows = std::bitset<vga::height>;  // a set of the screen's rows

struct snapshot {
    screenful pixels = {};
    rows changed;           // the rows whose pixels differ from the snapshot handed over before
    bool graphics = false;  // in graphics mode; out of it the display is black
    bool pointer = false;   // the program showed the pointer during the time the snapshot stands for
};

// How often a display asks for a picture: every `calm` while nothing
// happens, every `lively` for a `moment` after each input, so that the
// program's answer to an input shows well within a frame. A display that
// each snapshot handed over wakes at once (the window) needs to ask while
// nothing happens only for what else it has to look at.
inline constexpr auto calm = std::chrono::milliseconds(16);
inline constexpr auto lively = std::chrono::milliseconds(8);
inline constexpr auto moment = std::chrono::milliseconds(100);

inline constexpr auto patience = std::chrono::milliseconds(30);  // how long a wish waits for a band to stand whole
inline constexpr int patientcalls = 6;  // and driver calls it waits at least: two rounds of a drag's polling

// ---- Before the program runs ----
void deliver(void (*take)(const snapshot& s));  // each new snapshot to take(), on the program's thread; s stays as it is until the next

// ---- On the program's thread ----
void graphics(bool on);  // the display enters or leaves graphics mode (host::graphics)
void poll();             // at each driver call: hand the screen over if it was wished for and may be
void pausing();          // a driver call is about to pause: hand over what changed, unless a band is under way
void waiting();          // the program is about to wait or read a key: hand over what changed
unsigned long handed();  // the snapshots handed over so far, each one that differed from the last

// ---- From any thread ----
void wish();             // the display would like the screen as it is now

}  // namespace handover
