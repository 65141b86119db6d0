// The moments of the hand-over, on the program's thread; only the wish may
// come from another.
#include "frontends/kit/handover.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "frontends/kit/band.h"
#include "machine/mousedriver.h"
#include "machine/video.h"

namespace handover {

namespace {

using clock = std::chrono::steady_clock;

void (*taker)(const snapshot&) = nullptr;
constinit std::atomic<bool> wished{false};

// Program thread only.
snapshot sent;            // the last snapshot handed over
bool ingraphics = false;
bool shownsince = false;  // the pointer was shown at the last hand-over or at a driver call since
bool noticed = false;     // a band kept the wish waiting, since `since` and for `calls` driver calls
clock::time_point since;
int calls = 0;
unsigned long count = 0;  // snapshots handed over

// The rows of the screen that differ from what was sent, copied into it
// and marked in its changed rows: the rest of a frame is neither copied
// nor shown again.
void takechanges()
{
    sent.changed.reset();
    for (int r = 0; r < vga::height; r++) {
        if (std::memcmp(sent.pixels[r], vga::screen[r], vga::width) == 0)
            continue;
        std::memcpy(sent.pixels[r], vga::screen[r], vga::width);
        sent.changed.set(std::size_t(r));
    }
}

// A screen nobody has drawn on since the last look in graphics mode holds
// what was sent.
void handover()
{
    wished.store(false, std::memory_order_relaxed);
    noticed = false;
    bool pointer = shownsince || mousedriver::shown();
    if (ingraphics && (vga::drawn || !sent.graphics))
        takechanges();
    else
        sent.changed.reset();
    vga::drawn = false;
    if (ingraphics == sent.graphics && pointer == sent.pointer && sent.changed.none())
        return;
    shownsince = mousedriver::shown();  // a hide may follow at once, before the band is drawn
    sent.graphics = ingraphics;
    sent.pointer = pointer;
    count++;
    if (taker)
        taker(sent);
}

// The band stands whole on the screen.
void whole()
{
    if (wished.load(std::memory_order_relaxed))
        handover();
}

}  // namespace

void deliver(void (*take)(const snapshot&))
{
    taker = take;
    band::watch(whole);
}

void graphics(bool on)
{
    ingraphics = on;
}

void poll()
{
    band::poll();
    if (mousedriver::shown())
        shownsince = true;
    if (!wished.load(std::memory_order_relaxed))
        return;
    if (band::drawing()) {
        auto now = clock::now();
        if (!noticed) {
            noticed = true;
            since = now;
            calls = 0;
        }
        if (++calls < patientcalls || now - since < patience)
            return;
    }
    handover();
}

void pausing()
{
    if (!band::drawing())
        handover();
}

void waiting()
{
    handover();
}

unsigned long handed()
{
    return count;
}

void wish()
{
    wished.store(true, std::memory_order_relaxed);
}

}  // namespace handover
