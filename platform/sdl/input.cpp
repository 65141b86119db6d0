// The hand-over between the two threads: one lock and one condition that
// every key, input event and close request signals.
//
// The program polls the mouse driver without pause. While nothing happens
// that would burn a core, so a driver call pauses until the next input event
// or for a short moment when the program is busy polling (it did next to
// nothing since its last driver call) and has had its fill of calls since
// the last input: enough for dozens of passes of any polling loop, so every
// loop sees every change, yet an input costs the program only microseconds
// of spinning, however fast the pointer sends them. With a button held it
// never pauses, so drags run at full speed; a loop paced by delays (a
// marquee, a tune) is not polling busily and keeps its pace.
#include "platform/sdl/input.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/sdl/frames.h"

namespace input {

namespace {

using clock = std::chrono::steady_clock;

constexpr int spell = 1000;                             // driver calls at full speed after an input
constexpr auto longest = std::chrono::milliseconds(10); // the longest pause of one driver call
constexpr auto busy = std::chrono::milliseconds(1);     // less than this between two driver calls is busy polling
constexpr std::size_t buffersize = 15;                  // keys the keyboard buffer holds, as on a PC

std::mutex guard;
std::condition_variable changed;
std::deque<keys::stroke> buffer;   // guarded
int second = -1;                   // the scan code still to come after a 0, program thread only
constinit std::atomic<unsigned long> arrivals{0};  // changed under the lock, for the waits
constinit std::atomic<int> buttons{0};
constinit std::atomic<bool> closed{false};
clock::time_point lastcall;        // when the last driver call returned, program thread only
unsigned long seen = 0;            // the arrivals the program has had, program thread only
int calls = 0;                     // driver calls since then, program thread only

}  // namespace

void arrived()
{
    {
        std::lock_guard lock(guard);
        arrivals++;
    }
    changed.notify_all();
}

void type(const keys::stroke& key)
{
    {
        std::lock_guard lock(guard);
        if (key.length == 0 || buffer.size() >= buffersize)
            return;
        buffer.push_back(key);
    }
    changed.notify_all();
}

void hold(int held)
{
    buttons = held;
}

void close()
{
    {
        std::lock_guard lock(guard);
        closed = true;
    }
    changed.notify_all();
}

bool closing()
{
    return closed;
}

void idle()
{
    auto now = clock::now();
    if (arrivals != seen) {
        seen = arrivals;
        calls = 0;
    }
    bool polling = now - lastcall < busy;
    if (polling && buttons == 0 && ++calls > spell) {
        frames::settle();
        std::unique_lock lock(guard);
        changed.wait_for(lock, longest, [] { return arrivals != seen || closed; });
        now = clock::now();
    }
    lastcall = now;
}

bool nextkey(int& byte)
{
    std::unique_lock lock(guard);
    changed.wait(lock, [] { return second >= 0 || !buffer.empty() || closed; });
    if (closed)
        return false;
    if (second >= 0) {
        byte = second;
        second = -1;
        return true;
    }
    keys::stroke key = buffer.front();
    buffer.pop_front();
    byte = key.bytes[0];
    if (key.length == 2)
        second = key.bytes[1];
    return true;
}

bool sleep(unsigned ms)
{
    std::unique_lock lock(guard);
    return !changed.wait_for(lock, std::chrono::milliseconds(ms), [] { return bool(closed); });
}

}  // namespace input
