// The PC speaker: tones go to the front end; the timer cannot make 18 Hz or less.
#include "platform/speaker.h"

#include "platform/host.h"

void sound(unsigned hz)
{
    if (hz > 18)
        host::tone(hz);
}

void nosound()
{
    host::tone(0);
}
