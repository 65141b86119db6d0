// The pause rule of the program's driver calls.
#include "frontends/kit/pace.h"

pace::clock::time_point pace::call(clock::time_point now, unsigned long arrivals, bool held)
{
    if (arrivals != seen) {
        seen = arrivals;
        calls = 0;
    }
    bool polling = now - last < busy;
    if (polling && ++calls > spell)
        return now + (held ? longest : resting);
    return now;
}

bool pace::over(unsigned long arrivals) const
{
    return arrivals != seen;
}

void pace::returned(clock::time_point now)
{
    last = now;
}
