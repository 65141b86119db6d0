// The option dialogs: Filler and Choose Fonts.
#include "editor/dialogs.h"

namespace tavrin {

void fillwindow() {}  // not yet built

void fontwindow() {}  // not yet built

}  // namespace tavrin
