// The machine's calls into the window front end. They run on the program's
// thread; a close request from the window ends the program at its next
// driver call, delay or key read, as its own close box does. Before a delay
// or a key read the screen is as the program means it to be seen, and is
// handed to the window.
#include "machine/host.h"

#include <chrono>
#include <cstdlib>

#include "aids/recording.h"
#include "frontends/kit/handover.h"
#include "frontends/window/audio.h"
#include "frontends/window/input.h"
#include "frontends/window/playing.h"
#include "frontends/window/window.h"
#include "machine/graphics.h"

namespace {

[[noreturn]] void quit()
{
    closegraph();
    std::exit(1);
}

}  // namespace

namespace host {

void drivercall()
{
    if (!window::running())  // the program's mouse object resets the driver before main
        return;
    if (input::closing())
        quit();
    handover::poll();
    if (!recording::playing())  // a recording played keeps its own pace
        input::idle();
    if (input::closing())
        quit();
}

void wait(unsigned ms)
{
    handover::waiting();
    if (!input::sleep(playing::scaled(ms)))
        quit();
}

int key()
{
    int byte;
    handover::waiting();
    if (!input::nextkey(byte))
        quit();
    return byte;
}

void tone(unsigned hz)
{
    audio::tone(hz);
}

std::uint64_t now()
{
    using namespace std::chrono;
    return std::uint64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void graphics(bool on)
{
    handover::graphics(on);
}

void textclear()
{
    // The user's terminal is not the program's text screen: leave it alone.
}

}  // namespace host
