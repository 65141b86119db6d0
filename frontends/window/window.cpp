// The window's thread: it brings SDL up, opens the window at the largest
// whole scale that fits the desktop, then takes in host events and samples
// the screen until the process ends: 125 times a second for a moment after
// each input, and as soon as an input or a new frame from the program comes
// in (at most 4 ms after the sample before), so that the pointer and the
// program's answer to an input show well within a frame. While nothing
// happens it looks once a second, for the end of a notice in the title
// and, where it waits in SDL, an end signal (frontends/window/waiting.h):
// the program hands over what it draws by itself before each of its
// pauses, delays and key reads (frontends/kit/handover.h), and each frame
// it hands over wakes the window, as a new title does; a change to the
// window's size comes as an event (frontends/window/output.h).
#include "frontends/window/window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "frontends/kit/handover.h"
#include "frontends/window/aids.h"
#include "frontends/window/audio.h"
#include "frontends/window/destroyed.h"
#include "frontends/window/frames.h"
#include "frontends/window/geometry.h"
#include "frontends/window/output.h"
#include "frontends/window/scanout.h"
#include "frontends/window/stats.h"
#include "frontends/window/waiting.h"
#include "machine/graphics.h"

namespace window {

namespace {

using clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using handover::lively;                      // between two samples shortly after an input
using handover::moment;                      // how long after an input sampling stays lively
constexpr auto calm = milliseconds(1000);    // between two samples while nothing happens
constexpr auto soonest = milliseconds(4);    // the closest an input or a frame brings the next sample to the last

std::thread thread;
constinit std::atomic<bool> up{false}, stopping{false};

std::string failure()
{
    std::string reason = "the window could not be opened (" + std::string(SDL_GetError()) + ")";
    SDL_Quit();
    return reason;
}

// Without a display SDL would fall back on its invisible offscreen driver;
// that one is taken only when asked for by name.
bool visible()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || !driver ||
           (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
}

bool named(const char* variable)
{
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// The display the environment names is the one tried: X's when DISPLAY
// names one, Wayland's after it or alone when WAYLAND_DISPLAY does. Unless
// SDL_VIDEODRIVER chooses, no other driver is tried, so that a display that
// cannot be opened is said to be that and nothing else.
std::string choosedriver()
{
    if (named("SDL_VIDEODRIVER"))
        return "";
    bool x = named("DISPLAY"), wayland = named("WAYLAND_DISPLAY");
    if (!x && !wayland)
        return "neither DISPLAY nor WAYLAND_DISPLAY names a display for the window";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x && wayland ? "x11,wayland" : x ? "x11" : "wayland");
    return "";
}

// Why SDL could not start on the display the environment names.
std::string unopened()
{
    std::string reason = failure();
    if (named("SDL_VIDEODRIVER"))
        return reason;
    const char* variable = named("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY";
    return std::string("the display '") + SDL_getenv(variable) + "' named in " + variable + " could not be opened";
}

// "" when the window is up, else why not.
std::string setup(state& s)
{
    if (std::string problem = choosedriver(); !problem.empty())
        return problem;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    destroyed::watch();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return unopened();
    if (!visible()) {
        SDL_Quit();
        return "SDL found no video driver for the window but its invisible ones";
    }
    SDL_Rect usable{0, 0, vga::width, vga::height};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = scalefor(usable.w, usable.h);
    s.window = SDL_CreateWindow("Tavrin 3.1", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, vga::width * scale,
                                vga::height * scale, SDL_WINDOW_RESIZABLE);
    if (!s.window)
        return failure();
    if (!SDL_GetWindowSurface(s.window))
        return failure();
    destroyed::window(s.window);
    watchsize();
    waiting::start(s.window);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    audio::open();
    return "";
}

void teardown(state& s)
{
    audio::close();
    SDL_DestroyWindow(s.window);
    SDL_Quit();
}

void loop(state& s)
{
    auto now = clock::now(), next = now, looked = now, input = now - moment;
    while (!stopping) {
        if (now >= next) {
            scanout::sample(s.window, s.redraw, s.measure, s.shown);
            s.redraw = s.measure = false;
            looked = now;
            next = now + (now - input < moment ? lively : calm);
        }
        auto wait = std::chrono::ceil<milliseconds>(next - now).count();
        if (!letgo(s))  // a click the program has not seen yet is let go within a millisecond of being seen
            wait = std::min<decltype(wait)>(wait, 1);
        bool any = false, frame = waiting::wait(int(std::max<decltype(wait)>(wait, 0)));
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (waiting::wakeevent(e))
                frame = true;
            else
                any |= handle(e, s);
        }
        aids::serve(s.window);
        now = clock::now();
        if (any)
            input = now;
        if (any || frame)
            next = std::min(next, looked + soonest);
    }
}

// The promise stays with the thread, so that the waiting side may go on,
// and drop its future, the moment it is told.
void run(std::promise<std::string> ready, looks start)
{
    state s;
    s.shown = start;
    std::string error = setup(s);
    if (!error.empty()) {
        ready.set_value(error);
        return;
    }
    up = true;
    ready.set_value("");
    loop(s);
    teardown(s);
}

}  // namespace

bool open(const looks& start, std::string& error)
{
    stats::begin();
    std::promise<std::string> ready;
    std::future<std::string> result = ready.get_future();
    frames::onready(waiting::wake);
    handover::deliver(frames::hand);
    thread = std::thread(run, std::move(ready), start);
    error = result.get();
    if (error.empty())
        return true;
    thread.join();
    return false;
}

void close()
{
    if (!thread.joinable())
        return;
    up = false;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);  // before the stop: the thread shuts SDL down the moment it sees it
    stopping = true;
    waiting::knock();
    if (thread.get_id() == std::this_thread::get_id()) {  // the display went away and Xlib ends the process from here
        thread.detach();
        return;
    }
    thread.join();
    stats::report();
}

bool running()
{
    return up;
}

}  // namespace window
