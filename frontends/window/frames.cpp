// The three buffers. The program thread fills the back buffer, then swaps it
// with the ready one under the lock; the window thread swaps the ready one
// with its front buffer under the same lock and reads the front buffer at
// leisure.
#include "frontends/window/frames.h"

#include <mutex>
#include <utility>

namespace frames {

namespace {

handover::snapshot buffers[3];
std::mutex guard;
int back = 0, ready = 1, front = 2;  // ready and fresh guarded; back the program's, front the window's
bool fresh = false;
void (*woken)() = nullptr;

}  // namespace

void hand(const handover::snapshot& s)
{
    buffers[back] = s;
    {
        std::lock_guard lock(guard);
        std::swap(back, ready);
        fresh = true;
    }
    if (woken)
        woken();
}

const handover::snapshot* take()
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
