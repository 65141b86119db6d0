// The rubber-band tools and the text stamp.
#include "core/tools.h"

namespace tavrin {

void myrect(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}  // not yet built

void drawline() {}  // not yet built

void drawellipse() {}  // not yet built

void box() {}  // not yet built

void text() {}  // not yet built

void selection() {}  // not yet built

}  // namespace tavrin
