// The PC speaker, and what its timer makes of a tone, for the front ends
// that sound it.
#pragma once

void sound(unsigned hz);  // start a tone; 18 Hz and below are ignored
void nosound();           // stop the tone

// What the PC's timer makes of hz: its clock divided by a whole divisor,
// 1193182 / (1193182 / hz) Hz; 0 for silence, and above 20 kHz, which the
// speaker is left silent for.
double timerpitch(unsigned hz);
