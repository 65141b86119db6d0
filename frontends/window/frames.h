// The screen handed from the program's thread to the window's. The kit
// decides when the screen is handed over (frontends/kit/handover.h); each
// snapshot it hands over goes into a back buffer here, and three buffers
// change hands under one lock, so neither thread ever reads memory the other
// is writing. Only the rows a buffer lacks are copied into it.
#pragma once

#include "frontends/kit/handover.h"

namespace frames {

// ---- On the program's thread ----
void hand(const handover::snapshot& s);  // a new snapshot: the window may take it

// ---- On the window's thread ----
// The newest snapshot handed over since the last take, or nullptr; changed
// gets the rows in which it differs from the snapshot taken before.
const handover::snapshot* take(handover::rows& changed);
void onready(void (*wake)());            // called on the program's thread after each hand-over; set before the program runs

}  // namespace frames
