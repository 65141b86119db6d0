// Whole-canvas transforms.
#include "imagefile/transforms.h"

namespace tavrin {

void invertcolors() {}  // not yet built

void fliphorizontal() {}  // not yet built

void flipvertical() {}  // not yet built

void changer(int) {}  // not yet built

}  // namespace tavrin
