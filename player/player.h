// The tone player.
#pragma once

namespace tavrin {

void music(const char* filename);  // play the tone file to its "/"

}  // namespace tavrin
