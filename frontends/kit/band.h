// The rubber band as a person sees it. A drag draws its band in
// exclusive-or mode twice in a row between two polls, so video memory holds
// the whole band only from the end of the first drawing to the start of the
// second: far too short for a front end that samples the screen to catch.
// While a front end watches, the graphics library reports each exclusive-or
// line here (machine/xorlines.h); the line that repeats the first one drawn
// since the last driver call begins the second drawing, and the front end is
// told, at that moment and on the program's thread, that the screen holds
// the band whole. Nothing here changes what is drawn.
#pragma once

namespace band {

// ---- For a front end ----
void watch(void (*whole)());  // call whole() at each such moment; nullptr for none
void poll();                  // at each driver call: a new drawing may begin
bool drawing();               // lines are drawn in exclusive-or mode: a band may be under way

}  // namespace band
