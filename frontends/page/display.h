// The page's picture: the newest snapshot the kit handed over
// (frontends/kit/handover.h) with the driver's pointer over it where the
// pointer is now, turned into RGBA, and only the band of rows that changed
// handed to the page.
#pragma once

#include "frontends/kit/handover.h"

namespace display {

void take(const handover::snapshot& s);  // the newest snapshot; it stays the kit's, unchanged until the next
void show();                             // the snapshot and the pointer as they are now: hand the page what changed

}  // namespace display
