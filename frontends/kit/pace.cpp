// The pause rule of the program's driver calls.
#include "frontends/kit/pace.h"

// A call pauses once the spell is spent if it comes soon after the one
// before: the program is polling busily.
pace::clock::time_point pace::call(clock::time_point now, unsigned long arrivals, bool held)
{
    if (arrivals != seen) {
        seen = arrivals;
        calls = 0;
    }
    bool polling = now - last < busy;
    if (calls <= spell)
        calls++;
    if (calls > spell && polling)
        return now + (held ? longest : resting);
    return now;
}

// The last call of the spell is timed, so that the first after it knows
// how soon it came.
bool pace::early(unsigned long arrivals)
{
    if (arrivals != seen) {
        seen = arrivals;
        calls = 0;
    }
    if (calls + 1 >= spell)
        return false;
    calls++;
    return true;
}

bool pace::over(unsigned long arrivals) const
{
    return arrivals != seen;
}

void pace::returned(clock::time_point now)
{
    last = now;
}
