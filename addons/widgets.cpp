// Check box, progress bar and marquee.
#include "addons/addons.h"

namespace tavrin {

void checkbox(int, int, int) {}  // not yet built

void progressbar(int, int, int, int) {}  // not yet built

void marquee(const char*, int, int, int, int) {}  // not yet built

}  // namespace tavrin
