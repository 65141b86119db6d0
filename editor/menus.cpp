// The File and Edit menus.
#include "editor/menus.h"

namespace tavrin {

void filemenu() {}  // not yet built

void editmenu() {}  // not yet built

}  // namespace tavrin
