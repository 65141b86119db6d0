// A recording played in the window (tavrin --play FILE [--speed N]): at
// the recorded session's own pace or N times faster, the user's pointer,
// buttons, keys and drops ignored until it ends; then the user goes on
// from where it left the program.
#pragma once

#include <string>

namespace playing {

// ---- For the process, before the program starts ----
bool start(const std::string& file, double speed, std::string& error);  // false and why when the file is no recording to play

// ---- On the program's thread ----
unsigned scaled(unsigned ms);  // a delay of the program, as long as it lasts at the speed of the play (ms itself once it is over)

}  // namespace playing
