// The freehand tools: Paint, Draw, Spray and Erase.
#include "core/tools.h"

namespace tavrin {

void paint() {}  // not yet built

void draw() {}  // not yet built

void spray() {}  // not yet built

void erase() {}  // not yet built

}  // namespace tavrin
