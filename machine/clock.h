// Timing and the run time's random numbers.
#pragma once

#include <cstdint>

void delay(unsigned ms);  // wait ms milliseconds
void randomize();         // seed the generator from the clock in whole seconds (their low 16 bits)
int random(int n);        // the generator's next value r (0-32767) scaled to r * n / 32768
int rand15();             // the generator's next value, 0-32767
void srand15(unsigned seed);  // seed the generator
std::uint32_t randomstate();  // the generator's state, for a front end that checks whether the machine stands still
