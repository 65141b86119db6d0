// What the screen says, handed to the page for assistive technology: the
// reading of the screen (aids/readout.h) each time the picture the page
// shows changes, and where the pointer is when the page asks.
#pragma once

#include "frontends/kit/handover.h"

namespace spoken {

void shown(const handover::snapshot& s);  // the page is about to show s: hand it the reading when it changed

}  // namespace spoken
