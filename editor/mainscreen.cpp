// The main screen and the press feedback of its buttons.
#include "editor/mainscreen.h"

namespace tavrin {

void start() {}  // not yet built

void toolset(int) {}  // not yet built

void lift(int) {}  // not yet built

}  // namespace tavrin
