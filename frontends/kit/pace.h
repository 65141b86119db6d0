// When a driver call of the program may pause. The program polls the mouse
// driver without pause, drawing or not; a pause keeps that from burning a
// core while nothing happens. The rule: after each input the program has a
// spell of driver calls at full speed, enough for dozens of passes of any
// polling loop, so every loop sees every change and a stroke is drawn as
// fast as ever; after that, while it keeps polling busily and no input has
// changed, each driver call pauses until the next input, or for at most
// 10 ms while a button is held and 50 ms while none is, whichever comes
// first. What the program draws while nothing changes (Spray's dots, which
// follow the clock's seconds) needs a held button, and comes at most 10 ms
// late; with no button held, polling draws nothing new, and the longer
// pause spares the host's scheduler. A loop paced by delays (a marquee, a
// tune) is not polling busily and keeps its pace.
#pragma once

#include <chrono>

class pace {
public:
    using clock = std::chrono::steady_clock;
    static constexpr int spell = 1000;                         // driver calls at full speed after an input
    static constexpr auto longest = std::chrono::milliseconds(10); // the longest pause of one driver call, a button held
    static constexpr auto resting = std::chrono::milliseconds(50); // the longest, no button held
    static constexpr auto busy = std::chrono::milliseconds(1);     // less than this between two calls is busy polling

    // A driver call at now, arrivals inputs having come in so far, a button
    // held or not: the time until which it pauses, now itself for none.
    clock::time_point call(clock::time_point now, unsigned long arrivals, bool held);
    // A driver call early in the spell, which never pauses, taken without
    // the clock; false from the call on whose time matters, which is then
    // given to call.
    bool early(unsigned long arrivals);
    bool over(unsigned long arrivals) const;  // an input came during the pause: it ends at once
    void returned(clock::time_point now);     // the driver call returned at now

private:
    clock::time_point last{};  // when the last driver call returned
    unsigned long seen = 0;    // the inputs the program has had
    int calls = 0;             // driver calls since the last of them, each counted once
};
