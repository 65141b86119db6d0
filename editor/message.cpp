// The message box.
#include "editor/dialogs.h"

namespace tavrin {

void say(const char*) {}  // not yet built

}  // namespace tavrin
