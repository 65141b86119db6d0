// The PC speaker: tones go to the front end; the timer cannot make 18 Hz or
// less, and makes a frequency by dividing its clock.
#include "machine/speaker.h"

#include "machine/host.h"

namespace {

constexpr unsigned timerclock = 1193182;  // the PC timer's input clock, Hz
constexpr unsigned highest = 20000;       // above this the speaker is left silent

}  // namespace

void sound(unsigned hz)
{
    if (hz > 18)
        host::tone(hz);
}

void nosound()
{
    host::tone(0);
}

double timerpitch(unsigned hz)
{
    if (hz == 0 || hz > highest)
        return 0;
    return double(timerclock) / (timerclock / hz);
}
