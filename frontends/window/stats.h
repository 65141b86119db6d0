// The window's figures for measuring it, switched on by the environment
// variable TAVRIN_STATS and printed to stderr when the program ends: frame
// intervals and the frame rate while the screen changes, delays from an
// input's arrival to the first frame presented after it, and the CPU time
// the process used.
#pragma once

namespace stats {

void begin();       // read the switch; the clock of the run starts
void input();       // an input event arrived (window thread)
void presented();   // a frame went to the screen (window thread)
void unchanged();   // a look at the screen found nothing new (window thread)
void report();      // print the figures, once the window thread has ended

}  // namespace stats
