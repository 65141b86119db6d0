// Cut, Copy and Paste on the selection.
#include "editor/menus.h"

namespace tavrin {

void cut() {}  // not yet built

void copy() {}  // not yet built

void paste() {}  // not yet built

}  // namespace tavrin
