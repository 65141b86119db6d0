// The page's program thread: its start, and the program time that tones are
// stamped with.
#pragma once

namespace web {

void start();           // the program begins: from now on driver calls give the browser its turns
double programtime();   // ms since the program began

}  // namespace web
