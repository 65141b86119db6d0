// The hand-over between the two threads: one lock and one condition that
// every key, input event and close request signals.
//
// A driver call pauses by the rule of frontends/kit/pace.h, and an input that
// comes in ends the pause at once.
#include "frontends/window/input.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "frontends/kit/handover.h"
#include "frontends/kit/pace.h"
#include "machine/mousedriver.h"

namespace input {

namespace {

using clock = std::chrono::steady_clock;

std::mutex guard;
std::condition_variable changed;
keybuffer buffer;                  // guarded
constinit std::atomic<unsigned long> count{0};      // changed under the lock, for the waits
constinit std::atomic<bool> closed{false};
pace rule;                         // program thread only

}  // namespace

void arrived()
{
    {
        std::lock_guard lock(guard);
        count++;
    }
    changed.notify_all();
}

void type(const keys::stroke& key)
{
    {
        std::lock_guard lock(guard);
        if (!buffer.put(key))
            return;
        count++;  // an input too: it ends a pause
    }
    changed.notify_all();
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

unsigned long arrivals()
{
    return count;
}

void idle()
{
    if (rule.early(count))
        return;
    auto now = clock::now();
    auto until = rule.call(now, count, mousedriver::held() != 0, pace::done());
    if (until > now) {
        handover::pausing();
        std::unique_lock lock(guard);
        changed.wait_until(lock, until, [] { return rule.over(count) || closed; });
        now = clock::now();
    }
    rule.returned(now);
}

bool nextkey(int& byte)
{
    std::unique_lock lock(guard);
    changed.wait(lock, [] { return buffer.ready() || closed; });
    return !closed && buffer.take(byte);
}

bool sleep(unsigned ms)
{
    std::unique_lock lock(guard);
    return !changed.wait_for(lock, std::chrono::milliseconds(ms), [] { return bool(closed); });
}

bool sleepuntil(clock::time_point t)
{
    std::unique_lock lock(guard);
    return !changed.wait_until(lock, t, [] { return bool(closed); });
}

}  // namespace input
