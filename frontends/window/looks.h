// How the window shows the screen, for those who need more than the
// program's own look: a larger pointer, the magnifier and a white letterbox.
// None of it reaches the program's screen.
#pragma once

#include "frontends/kit/loupe.h"

namespace window {

struct looks {
    int pointersize = 1;     // the arrow 1, 2 or 3 times the driver's (frontends/kit/pointer.h)
    bool magnifier = false;  // the magnifier shown (frontends/kit/loupe.h)
    int zoom = loupe::firstzoom;  // and its zoom: 2, 4 or 8
    bool contrast = false;   // the letterbox white, in place of black
};

}  // namespace window
