// The About box.
#include "editor/dialogs.h"

namespace tavrin {

void aboutwindow() {}  // not yet built

}  // namespace tavrin
