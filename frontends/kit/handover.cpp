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

// Whether the screen holds what was sent. It is compared eight bytes at a
// time on four lanes: the page's C library compares byte by byte, four
// times slower, and an idle page compares some 50 times a second.
bool unchanged()
{
    constexpr std::size_t step = sizeof(std::uint64_t), lanes = 4;
    static_assert(sizeof sent.pixels % (step * lanes) == 0);
    const std::uint8_t* was = &sent.pixels[0][0];
    const std::uint8_t* is = &vga::screen[0][0];
    std::uint64_t differ[lanes] = {};
    for (std::size_t at = 0; at < sizeof sent.pixels; at += step * lanes) {
        for (std::size_t lane = 0; lane < lanes; lane++) {
            std::uint64_t a, b;
            std::memcpy(&a, was + at + lane * step, step);
            std::memcpy(&b, is + at + lane * step, step);
            differ[lane] |= a ^ b;
        }
    }
    return (differ[0] | differ[1] | differ[2] | differ[3]) == 0;
}

// A screen nobody has drawn on since the last look holds what was sent.
void handover()
{
    wished.store(false, std::memory_order_relaxed);
    noticed = false;
    bool pointer = shownsince || mousedriver::shown();
    bool same = ingraphics == sent.graphics && pointer == sent.pointer && (!ingraphics || !vga::drawn || unchanged());
    vga::drawn = false;
    if (same)
        return;
    shownsince = mousedriver::shown();  // a hide may follow at once, before the band is drawn
    sent.graphics = ingraphics;
    sent.pointer = pointer;
    if (ingraphics)
        std::memcpy(sent.pixels, vga::screen, sizeof sent.pixels);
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
