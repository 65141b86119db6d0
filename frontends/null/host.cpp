// The null front end's side of the machine, and the template for a new front
// end: every host function, each doing the least that keeps the contract of
// frontends/kit/frontend.h. Time is virtual, as in the runner; no input ever
// comes, no sound is made and nothing is shown.
#include "frontends/null/null.h"

#include <cstdio>
#include <cstdlib>

#include "frontends/kit/frontend.h"

namespace {

constexpr std::uint64_t callus = 50;  // program time one driver call takes, in microseconds

struct machine {
    bool started = false;      // main() has armed the run; before it, time stands still
    std::uint64_t clockus = 0; // program time
    std::uint64_t endus = 0;   // when the run ends
    bool graphics = false;     // the display is in graphics mode
    unsigned tones = 0;        // speaker changes so far
    unsigned sounding = 0;
};

// Constant-initialised: the program's mouse object calls the driver during
// static initialisation, before any constructor here could run.
constinit machine null;

[[noreturn]] void finish()
{
    std::printf("tavrin-null: %llu ms of program time, graphics mode %s, %u tone changes\n",
                static_cast<unsigned long long>(null.clockus / 1000), null.graphics ? "on" : "off", null.tones);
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

}  // namespace

namespace nullhost {

void run(unsigned ms)
{
    null.endus = std::uint64_t(ms) * 1000;
    null.started = true;
    std::exit(tavrin::main());
}

}  // namespace nullhost

namespace host {

// A front end takes in its input here, presents the screen when it changed
// and idles while nothing happens. Here a driver call only takes its time.
void drivercall()
{
    pass(callus);
}

void wait(unsigned ms)
{
    pass(std::uint64_t(ms) * 1000);
}

// No key will ever come, so the program would wait for ever: the run ends.
int key()
{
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
}

void textclear() {}

}  // namespace host
