// The page's program thread: its start, the program time that tones are
// stamped with, and the browser's turns for a recording played.
#pragma once

namespace web {

void start();           // the program begins: from now on driver calls give the browser its turns
double programtime();   // ms since the program began
void rest(int ms);      // the browser's turn for ms, the picture shown first: the pace of a recording played

}  // namespace web
