// The machine's calls into the page. The program busy-polls on the page's
// only thread, so it gives the browser a turn from here: at least every
// slice of running time, and, while nothing happens, a pause that the next
// input ends at once.
//
// As in the window: the program is polling busily when it makes a driver
// call within a millisecond of the last; once it has had its fill of calls
// since the last input (enough for every polling loop to see every change),
// it pauses until an input comes, at most 10 ms while a button is held (a
// spray held still keeps spraying). Every input starts a new spell at full
// speed, so drags keep up with the pointer; a loop paced by delays keeps its
// pace, its delays being the page's timers.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>

#include "frontends/kit/frontend.h"
#include "machine/speaker.h"
#include "frontends/page/frame.h"
#include "frontends/page/page.h"
#include "frontends/page/web.h"

namespace {

constexpr double slice = 8;        // ms the program runs at most before the browser has a turn
constexpr double busy = 1;         // ms: less than this between two driver calls is busy polling
constexpr int spell = 1000;        // driver calls at full speed after an input
constexpr int idlepause = 250;     // ms of an idle pause, if no input ends it sooner
constexpr int heldpause = 10;      // the same with a button held
constexpr int keypause = 1000;     // ms of a pause waiting for a key, likewise

struct turns {
    bool started = false;          // the program runs; before, driver calls come from static initialisation
    double lastturn = 0;           // when the browser last had a turn
    double lastcall = 0;           // when the last driver call returned
    int calls = 0;                 // driver calls since the last input
    double programstart = 0;       // page time at which the program's clock started
};

constinit turns run;

double pagetime()
{
    return emscripten_get_now();
}

// The browser's turn: the picture first, then the pause.
void turn(int ms, bool wakeable)
{
    frame::present();
    tavrin_pause(ms, wakeable);
    run.lastturn = pagetime();
}

}  // namespace

namespace web {

void start()
{
    run.started = true;
    run.lastturn = run.lastcall = run.programstart = pagetime();
}

double programtime()
{
    return pagetime() - run.programstart;
}

}  // namespace web

namespace host {

void drivercall()
{
    if (!run.started)
        return;
    input::drivercall();
    double now = pagetime();
    if (input::arrived())
        run.calls = 0;
    bool polling = now - run.lastcall < busy;
    if (polling && ++run.calls > spell) {
        turn(input::held() ? heldpause : idlepause, true);
        if (input::arrived())
            run.calls = 0;
    } else if (now - run.lastturn >= slice) {
        turn(0, false);
    }
    run.lastcall = pagetime();
}

void wait(unsigned ms)
{
    turn(int(ms), false);
}

int key()
{
    int byte;
    while (!input::nextkey(byte))
        turn(keypause, true);
    return byte;
}

// The speaker sounds what the PC's timer makes of hz.
void tone(unsigned hz)
{
    tavrin_tone(timerpitch(hz), web::programtime());
}

std::uint64_t now()
{
    return std::uint64_t(emscripten_date_now());
}

void graphics(bool on)
{
    frame::graphics(on);
}

void textclear() {}

}  // namespace host
