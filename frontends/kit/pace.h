// When a driver call of the program may pause. The program polls the mouse
// driver without pause, drawing or not; a pause keeps that from burning a
// core while nothing happens. The rule: after each input the program has a
// spell of driver calls at full speed, enough for dozens of passes of any
// polling loop, so every loop sees every change and a stroke is drawn as
// fast as ever; after that, while it keeps polling busily and no input has
// changed, each driver call pauses until the next input, or for at most:
//  - 10 ms while a button is held and the program goes on by itself: it
//    drew random numbers or handed over a screen that changed within the
//    last 20 driver calls. Spray's dots follow the clock's seconds and draw
//    random numbers at every step; they come at most 10 ms late;
//  - 50 ms otherwise: with no button held, or a button held still on a tool
//    that draws nothing new, nothing the program shows follows the clock;
//  - 250 ms once neither an input nor anything the program did by itself
//    has come for 2 s, as every input still ends a pause at once.
// A loop paced by delays (a marquee, a tune) is not polling busily and
// keeps its pace.
#pragma once

#include <chrono>
#include <cstdint>

class pace {
public:
    using clock = std::chrono::steady_clock;
    static constexpr int spell = 1000;                               // driver calls at full speed after an input
    static constexpr auto busy = std::chrono::milliseconds(1);       // less than this between two calls is busy polling
    static constexpr auto stirring = std::chrono::milliseconds(10);  // the longest pause while a button is held and the program goes on
    static constexpr auto resting = std::chrono::milliseconds(50);   // the longest otherwise
    static constexpr auto sleeping = std::chrono::milliseconds(250); // the longest once all has been quiet
    static constexpr auto quiet = std::chrono::seconds(2);           // for this long
    static constexpr int stillcalls = 20;  // driver calls with nothing new after which the program stands still

    // What the program did by itself, without an input: the screens handed
    // over, which count only a screen that changed, and the state of its
    // random numbers. Equal to the doings of the last call, nothing new was done.
    struct doings {
        unsigned long handed = 0;
        std::uint32_t random = 0;
        bool operator==(const doings&) const = default;
    };
    static doings done();  // as the hand-over and the machine have them now

    // A driver call at now, arrivals inputs having come in so far, a button
    // held or not, the program's doings so far: the time until which it
    // pauses, now itself for none.
    clock::time_point call(clock::time_point now, unsigned long arrivals, bool held, const doings& did);
    // A driver call early in the spell, which never pauses, taken without
    // the clock; false from the call on whose time matters, which is then
    // given to call.
    bool early(unsigned long arrivals);
    bool over(unsigned long arrivals) const;  // an input came during the pause: it ends at once
    void returned(clock::time_point now);     // the driver call returned at now

private:
    void heed(unsigned long arrivals);  // a new input starts a new spell

    clock::time_point last{};    // when the last driver call returned
    clock::time_point stirred{}; // when the last input or new doing came
    unsigned long seen = 0;      // the inputs the program has had
    bool fresh = false;          // an input came that no timed call has seen yet
    int calls = 0;               // driver calls since the last input, each counted once
    doings was;                  // the program's doings at the last timed call
    int still = 0;               // timed calls since they last changed, counted up to one past stillcalls
};
