// The text-entry dialog.
#include "editor/dialogs.h"

namespace tavrin {

void textgetter(const char*) {}  // not yet built

}  // namespace tavrin
