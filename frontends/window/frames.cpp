// The three buffers. The program thread fills the back buffer, then swaps it
// with the ready one under the lock; the window thread swaps the ready one
// with its front buffer under the same lock and reads the front buffer at
// leisure. Each buffer holds the newest snapshot but for the rows changed
// since it was last filled, and only those are copied into it.
#include "frontends/window/frames.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace frames {

namespace {

handover::snapshot buffers[3];
handover::rows stale[3];  // program thread: for each buffer, the rows in which it is behind the newest snapshot
std::mutex guard;
int back = 0, ready = 1, front = 2;  // ready, fresh and untaken guarded; back the program's, front the window's
bool fresh = false;
handover::rows untaken;  // the rows changed since the window last took a snapshot
void (*woken)() = nullptr;

// The back buffer made the snapshot s.
void fill(const handover::snapshot& s)
{
    handover::snapshot& b = buffers[back];
    for (int r = 0; r < vga::height; r++)
        if (stale[back][std::size_t(r)])
            std::memcpy(b.pixels[r], s.pixels[r], vga::width);
    stale[back].reset();
    b.changed = s.changed;
    b.graphics = s.graphics;
    b.pointer = s.pointer;
}

}  // namespace

void hand(const handover::snapshot& s)
{
    for (handover::rows& behind : stale)
        behind |= s.changed;
    fill(s);
    {
        std::lock_guard lock(guard);
        std::swap(back, ready);
        fresh = true;
        untaken |= s.changed;
    }
    if (woken)
        woken();
}

const handover::snapshot* take(handover::rows& changed)
{
    std::lock_guard lock(guard);
    if (!fresh)
        return nullptr;
    std::swap(front, ready);
    fresh = false;
    changed = untaken;
    untaken.reset();
    return &buffers[front];
}

void onready(void (*wake)())
{
    woken = wake;
}

}  // namespace frames
