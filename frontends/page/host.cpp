// The machine's calls into the page. The program busy-polls on the page's
// only thread, so it gives the browser a turn from here: at least every
// slice of running time, and whenever a driver call pauses by the idle rule
// (frontends/kit/pace.h), for the pause, which the next input ends at once.
// A loop paced by delays keeps its pace, its delays being the page's timers.
// Before each turn the screen is handed over as the kit decides
// (frontends/kit/handover.h), so the browser shows a rubber band whole, as
// the window does, and never a picture half drawn.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdint>

#include "aids/recording.h"
#include "frontends/kit/frontend.h"
#include "frontends/kit/handover.h"
#include "frontends/kit/pace.h"
#include "frontends/page/display.h"
#include "frontends/page/page.h"
#include "frontends/page/web.h"
#include "machine/mousedriver.h"
#include "machine/speaker.h"

namespace {

using clock = std::chrono::steady_clock;

constexpr auto slice = std::chrono::milliseconds(8);  // the longest the program runs before the browser has a turn
constexpr int keypause = 1000;     // ms of a pause waiting for a key, if no input ends it sooner

struct turns {
    bool started = false;          // the program runs; before, driver calls come from static initialisation
    clock::time_point lastturn{};  // when the browser last had a turn
    clock::time_point wished{};    // when the page last asked for a picture
    clock::time_point input{};     // when the last input came in
    unsigned long arrivals = 0;    // inputs so far, as last counted
    double programstart = 0;       // page time at which the program's clock started
};

constinit turns run;
constinit pace rule;

double pagetime()
{
    return emscripten_get_now();
}

// Whether the browser, about to have a turn, is to be shown a new picture:
// at the display's pace (frontends/kit/handover.h), at once after an input.
bool wanted(clock::time_point now)
{
    if (input::arrivals() != run.arrivals) {
        run.arrivals = input::arrivals();
        run.input = now;
        return true;
    }
    return now - run.wished >= (now - run.input < handover::moment ? handover::lively : handover::calm);
}

// The browser's turn: the picture first, then ms of the browser's time (0:
// a turn and straight back).
void turn(int ms, bool wakeable)
{
    display::show();
    tavrin_pause(ms, wakeable);
    run.lastturn = clock::now();
}

}  // namespace

namespace web {

void start()
{
    handover::deliver(display::take);
    run.started = true;
    run.lastturn = clock::now();
    run.programstart = pagetime();
}

double programtime()
{
    return pagetime() - run.programstart;
}

void rest(int ms)
{
    handover::pausing();
    turn(ms, false);
}

}  // namespace web

namespace host {

void drivercall()
{
    if (!run.started)
        return;
    input::drivercall();
    auto now = clock::now();
    auto until = rule.call(now, input::arrivals(), mousedriver::held() != 0, pace::done());
    bool pausing = until > now && !recording::playing();  // a recording played keeps its own pace
    bool turning = pausing || now - run.lastturn >= slice;
    if (turning && wanted(now)) {
        handover::wish();
        run.wished = now;
    }
    handover::poll();
    if (turning) {
        turn(pausing ? int(std::chrono::ceil<std::chrono::milliseconds>(until - now).count()) : 0, pausing);
        now = run.lastturn;
    }
    rule.returned(now);
}

void wait(unsigned ms)
{
    handover::waiting();
    turn(int(ms), false);
}

int key()
{
    int byte;
    handover::waiting();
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
    handover::graphics(on);
}

void textclear() {}

}  // namespace host
