// The clipboard's thread and what it shares with the program's: the offer
// to make, the fetch asked for and its answer, under one lock, the thread
// woken through a pipe beside its X connection.
#include "frontends/window/clipboard.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "aids/desktopclip.h"
#include "frontends/window/xfetch.h"
#include "frontends/window/xlink.h"
#include "frontends/window/xowner.h"

namespace clipboard {

namespace {

using xlink::clock;
using std::chrono::milliseconds;

constexpr auto answerby = milliseconds(desktopclip::patience - 50);  // the thread's deadline, within the program's wait
constexpr auto savefor = milliseconds(1000);                          // the most a clipboard manager is given at the end
constexpr int tick = 100;                                              // ms between looks at the deadlines, while one runs

struct shared {
    std::mutex guard;
    std::condition_variable answered;
    std::optional<xowner::picture> offer;  // a Copy's picture to own the selection with
    unsigned asked = 0, done = 0;         // fetches asked for and answered, counted
    desktopclip::found result = desktopclip::found::nothing;
    desktopclip::content got;
    bool ending = false;
};

shared s;
std::thread thread;
int wakeup[2] = {-1, -1};
void (*shower)(const std::string&) = nullptr;

void wake()
{
    const char c = 0;
    [[maybe_unused]] ssize_t n = ::write(wakeup[1], &c, 1);
}

// ---- The clipboard's thread ----

struct work {
    xlink::link l;
    xowner::owner owner;
    xfetch::fetcher fetcher;
    xowner::picture pending;     // offered, waiting for a timestamp to own the selection from
    unsigned fetching = 0;       // the fetch under way, by its count
    bool ending = false;
    clock::time_point endby{};
};

// A timestamp comes from the server with a property change on our window.
void askstamp(work& w)
{
    XChangeProperty(w.l.display, w.l.window, w.l.a.stamp, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
    XFlush(w.l.display);
}

void takeup(work& w)
{
    std::lock_guard lock(s.guard);
    if (s.offer) {
        w.pending = std::move(*s.offer);
        s.offer.reset();
        askstamp(w);
    }
    if (s.asked != s.done && w.fetching != s.asked && w.fetcher.done()) {
        w.fetching = s.asked;
        w.fetcher.begin(w.l, clock::now() + answerby);
    }
    if (s.ending && !w.ending) {
        w.ending = true;
        w.endby = clock::now() + savefor;
        w.owner.save(w.l);
    }
}

void answer(work& w)
{
    if (w.fetching == 0 || !w.fetcher.done())
        return;
    std::lock_guard lock(s.guard);
    if (w.fetching == s.asked) {
        s.result = w.fetcher.result;
        s.got = std::move(w.fetcher.got);
        s.done = s.asked;
        s.answered.notify_all();
    }
    w.fetching = 0;
}

void dispatch(work& w, const XEvent& e)
{
    if (e.type == PropertyNotify && e.xproperty.window == w.l.window && e.xproperty.atom == w.l.a.stamp) {
        if (w.pending)
            w.owner.take(w.l, std::move(w.pending), e.xproperty.time);
        w.pending.reset();
        return;
    }
    if (!w.owner.handle(w.l, e))
        w.fetcher.handle(w.l, e);
}

// How long the thread may sleep, in ms: not at all while a fetch the
// program asked for during the last one waits to begin; a tick while a
// fetch, a transfer or the ending has a deadline; else until the server or
// the program wakes it.
int sleepfor(const work& w)
{
    {
        std::lock_guard lock(s.guard);
        if (s.asked != s.done && w.fetching != s.asked && w.fetcher.done())
            return 0;
    }
    return !w.fetcher.done() || w.owner.sending() || w.ending ? tick : -1;
}

void run(std::unique_ptr<work> w)
{
    const int x = ConnectionNumber(w->l.display);
    while (!w->ending || (w->owner.saving() && clock::now() < w->endby)) {
        pollfd fds[2] = {{x, POLLIN, 0}, {wakeup[0], POLLIN, 0}};
        if (!XPending(w->l.display))
            ::poll(fds, 2, sleepfor(*w));
        if (fds[1].revents & POLLIN) {
            char drained[64];
            [[maybe_unused]] ssize_t n = ::read(wakeup[0], drained, sizeof drained);
        }
        takeup(*w);
        while (XPending(w->l.display)) {
            XEvent e;
            XNextEvent(w->l.display, &e);
            dispatch(*w, e);
        }
        w->fetcher.expire(w->l);
        w->owner.expire(w->l);
        answer(*w);
    }
    xlink::close(w->l);
}

// ---- The aid's hooks, on the program's thread ----

void offer(const desktopclip::offered& picture)
{
    {
        std::lock_guard lock(s.guard);
        s.offer = std::make_shared<const desktopclip::offered>(picture);
    }
    wake();
}

desktopclip::found fetch(desktopclip::content& got)
{
    std::unique_lock lock(s.guard);
    const unsigned mine = ++s.asked;
    wake();
    if (!s.answered.wait_for(lock, milliseconds(desktopclip::patience), [&] { return s.done == mine; }))
        return desktopclip::found::silent;
    got = std::move(s.got);
    return s.result;
}

void tell(const std::string& text)
{
    std::fprintf(stderr, "tavrin: %s\n", text.c_str());
    if (shower)
        shower(text);
}

}  // namespace

void start()
{
    auto w = std::make_unique<work>();
    if (thread.joinable() || !xlink::open(w->l))
        return;
    if (::pipe2(wakeup, O_CLOEXEC | O_NONBLOCK) != 0) {
        xlink::close(w->l);
        return;
    }
    thread = std::thread(run, std::move(w));
    desktopclip::attach({.offer = offer, .fetch = fetch, .tell = tell});
}

void stop()
{
    if (!thread.joinable())
        return;
    desktopclip::attach({});
    {
        std::lock_guard lock(s.guard);
        s.ending = true;
    }
    wake();
    thread.join();
}

void tellby(void (*show)(const std::string& text))
{
    shower = show;
}

}  // namespace clipboard
