// The tone player.
#include "player/player.h"

namespace tavrin {

void music(const char*) {}  // not yet built

}  // namespace tavrin
