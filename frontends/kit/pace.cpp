// The pause rule of the program's driver calls.
#include "frontends/kit/pace.h"

#include "frontends/kit/handover.h"
#include "machine/clock.h"

pace::doings pace::done()
{
    return {handover::handed(), randomstate()};
}

void pace::heed(unsigned long arrivals)
{
    if (arrivals == seen)
        return;
    seen = arrivals;
    calls = 0;
    fresh = true;
}

// A call pauses once the spell is spent if it comes soon after the one
// before: the program is polling busily. How long depends on what has
// happened lately.
pace::clock::time_point pace::call(clock::time_point now, unsigned long arrivals, bool held, const doings& did)
{
    heed(arrivals);
    if (fresh || did != was) {
        fresh = false;
        was = did;
        stirred = now;
        still = 0;
    } else if (still <= stillcalls) {
        still++;
    }
    bool polling = now - last < busy;
    if (calls <= spell)
        calls++;
    if (calls <= spell || !polling)
        return now;
    if (now - stirred >= quiet)
        return now + sleeping;
    return now + (held && still <= stillcalls ? stirring : resting);
}

// The last call of the spell is timed, so that the first after it knows
// how soon it came.
bool pace::early(unsigned long arrivals)
{
    heed(arrivals);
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
