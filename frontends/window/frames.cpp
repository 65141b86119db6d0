// The hand-over of frames. The program thread fills the back buffer, then
// swaps it with the ready one under the lock; the window thread swaps the
// ready one with its front buffer under the same lock and reads the front
// buffer at leisure. A frame is handed over only when it differs from the
// last one, so a screen that stands still costs a comparison now and then.
#include "frontends/window/frames.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <utility>

#include "frontends/kit/band.h"
#include "machine/mousedriver.h"

namespace frames {

namespace {

using clock = std::chrono::steady_clock;

constexpr auto patience = std::chrono::milliseconds(30);  // how long a wish waits for the band to stand whole

frame buffers[3];
std::mutex guard;
int back = 0, ready = 1, front = 2;  // ready and fresh guarded; back the program's, front the window's
bool fresh = false;
constinit std::atomic<bool> wished{false};
void (*woken)() = nullptr;

// Program thread only.
frame sent;               // the last frame handed over
bool ingraphics = false;
bool shownsince = false;  // the pointer was shown at the last hand-over or at a driver call since
bool noticed = false;     // the wish is known, since `since`
clock::time_point since;

void handover()
{
    wished.store(false, std::memory_order_relaxed);
    noticed = false;
    bool pointer = shownsince || mousedriver::shown();
    bool same = ingraphics == sent.graphics && pointer == sent.pointer &&
                (!ingraphics || std::memcmp(sent.pixels, vga::screen, sizeof sent.pixels) == 0);
    if (same)
        return;
    shownsince = mousedriver::shown();  // a hide may follow at once, before the band is drawn
    sent.graphics = ingraphics;
    sent.pointer = pointer;
    if (ingraphics)
        std::memcpy(sent.pixels, vga::screen, sizeof sent.pixels);
    buffers[back] = sent;
    {
        std::lock_guard lock(guard);
        std::swap(back, ready);
        fresh = true;
    }
    if (woken)
        woken();
}

}  // namespace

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
        }
        if (now - since < patience)
            return;
    }
    handover();
}

void whole()
{
    if (wished.load(std::memory_order_relaxed))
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

void wish()
{
    wished.store(true, std::memory_order_relaxed);
}

const frame* take()
{
    std::lock_guard lock(guard);
    if (!fresh)
        return nullptr;
    std::swap(front, ready);
    fresh = false;
    return &buffers[front];
}

void onready(void (*wake)())
{
    woken = wake;
}

}  // namespace frames
