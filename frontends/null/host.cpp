// The null front end's side of the machine, and the template for a new front
// end: every host function, each doing the least that keeps the contract of
// frontends/kit/frontend.h. Time is virtual, as in the runner; no input ever
// comes and no sound is made. Its display shows nothing but counts the
// pictures the kit hands it, asking for one every 16 ms of program time as a
// display that refreshes 62.5 times a second would.
#include "frontends/null/null.h"

#include <cstdio>
#include <cstdlib>

#include "frontends/kit/frontend.h"
#include "frontends/kit/handover.h"

namespace {

constexpr std::uint64_t callus = 50;       // program time one driver call takes, in microseconds
constexpr std::uint64_t refreshus = 16000; // program time between two pictures the display asks for

struct machine {
    bool started = false;      // main() has armed the run; before it, time stands still
    std::uint64_t clockus = 0; // program time
    std::uint64_t endus = 0;   // when the run ends
    std::uint64_t wishus = 0;  // when the display asks for its next picture
    bool graphics = false;     // the display is in graphics mode
    unsigned tones = 0;        // speaker changes so far
    unsigned sounding = 0;
    unsigned pictures = 0;     // snapshots the kit handed over
};

// Constant-initialised: the program's mouse object calls the driver during
// static initialisation, before any constructor here could run.
constinit machine null;

[[noreturn]] void finish()
{
    std::printf("tavrin-null: %llu ms of program time, graphics mode %s, %u tone changes, %u pictures shown\n",
                static_cast<unsigned long long>(null.clockus / 1000), null.graphics ? "on" : "off", null.tones,
                null.pictures);
    std::exit(0);
}

void pass(std::uint64_t us)
{
    if (!null.started)
        return;
    null.clockus += us;
    if (null.clockus >= null.endus)
        finish();
}

// A front end shows the snapshot here: pointer::compose, then its display.
void show(const handover::snapshot&)
{
    null.pictures++;
}

}  // namespace

namespace nullhost {

void run(unsigned ms)
{
    null.endus = std::uint64_t(ms) * 1000;
    handover::deliver(show);
    null.started = true;
    std::exit(tavrin::main());
}

}  // namespace nullhost

namespace host {

// A front end takes in its input here, hands the screen over as the kit
// decides and idles by the kit's pause rule (frontends/kit/pace.h), which a
// virtual clock does not need.
void drivercall()
{
    if (!null.started)
        return;
    if (null.clockus >= null.wishus) {
        handover::wish();
        null.wishus = null.clockus + refreshus;
    }
    handover::poll();
    pass(callus);
}

void wait(unsigned ms)
{
    handover::waiting();
    pass(std::uint64_t(ms) * 1000);
}

// No key will ever come, so the program would wait for ever: the run ends.
int key()
{
    handover::waiting();
    finish();
}

void tone(unsigned hz)
{
    if (hz != null.sounding)
        null.tones++;
    null.sounding = hz;
}

std::uint64_t now()
{
    return null.clockus / 1000;
}

void graphics(bool on)
{
    null.graphics = on;
    handover::graphics(on);
}

void textclear() {}

}  // namespace host
