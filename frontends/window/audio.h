// The PC speaker made audible: a square wave through SDL audio at the
// frequency the PC's timer chip makes for the tone asked for.
#pragma once

namespace audio {

void open();                 // start the sound output; without one the speaker stays silent, and stderr says so
void close();                // stop it
void tone(unsigned hz);      // (program thread) sound what the timer makes of hz (timerpitch) from now on, or fall silent for 0

}  // namespace audio
