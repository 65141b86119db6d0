// The PC speaker.
#pragma once

void sound(unsigned hz);  // start a tone; 18 Hz and below are ignored
void nosound();           // stop the tone
