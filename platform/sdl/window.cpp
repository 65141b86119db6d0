// The window's thread: it brings SDL up, opens the window at the largest
// whole scale that fits the desktop, then takes in host events and samples
// the screen 120 times a second until the process ends.
#include "platform/sdl/window.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/graphics.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/geometry.h"
#include "platform/sdl/scanout.h"
#include "platform/sdl/stats.h"

namespace window {

namespace {

using clock = std::chrono::steady_clock;

// Whole-number division gives 8333 microseconds.
constexpr auto period = std::chrono::microseconds(1000000 / 120);  // between two samples of the screen

std::thread thread;
constinit std::atomic<bool> up{false}, stopping{false};

std::string failure(const char* what)
{
    // The message is copied before SDL_Quit, whose cleanup could replace it.
    std::string reason = std::string(what) + ": " + SDL_GetError();
    SDL_Quit();
    return reason;
}

// "" when the window is up, else why not.
std::string setup(session& s)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return failure("no video");
    SDL_Rect usable{0, 0, vga::width, vga::height};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = scalefor(usable.w, usable.h);
    s.window = SDL_CreateWindow("Tavrin 3.1", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, vga::width * scale,
                                vga::height * scale, SDL_WINDOW_RESIZABLE);
    if (!s.window)
        return failure("no window");
    s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    // SDL's own choice of driver comes first; software rendering is asked for by name only if that
    // fails.
    if (!s.renderer)
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer || !scanout::open(s.renderer))
        return failure("no renderer");
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    audio::open();
    return "";
}

// Goes from the inside out: what scanout made from the renderer goes before the renderer, and the
// renderer before its window.
void teardown(session& s)
{
    audio::close();
    scanout::close();
    SDL_DestroyRenderer(s.renderer);
    SDL_DestroyWindow(s.window);
    SDL_Quit();
}

void loop(session& s)
{
    auto next = clock::now();
    while (!stopping) {
        auto now = clock::now();
        if (now >= next) {
            scanout::sample(s.redraw);
            s.redraw = false;
            // Counted from the time the sample was due, so small delays don't add up. Missed
            // samples are dropped, not caught up: due at 0 and reached at 20 ms, the next is at
            // 28.3 ms, not 8.3.
            next += period;
            if (next <= now)
                next = now + period;
            continue;
        }
        // Rounded up, since 0.4 ms cut to 0 would make the wait return at once and the loop spin
        // until the sample is due.
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, int(ms))) {
            handle(e, s);
            // Empties the queue before the clock is looked at again, so a burst of events shares
            // one sample.
            while (SDL_PollEvent(&e))
                handle(e, s);
        }
    }
}

void run(std::promise<std::string>& ready)
{
    session s;
    std::string error = setup(s);
    if (!error.empty()) {
        ready.set_value(error);
        return;
    }
    // Set before the promise, so running() is already true when open returns.
    up = true;
    ready.set_value("");
    loop(s);
    teardown(s);
}

}  // namespace

bool open(std::string& error)
{
    stats::begin();
    std::promise<std::string> ready;
    std::future<std::string> result = ready.get_future();
    thread = std::thread(run, std::ref(ready));
    // Blocks until setup has succeeded or failed on the new thread. A failed thread is joined
    // below, which leaves close nothing to do.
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
    // Set before the event is pushed, so the loop woken by it finds the flag at its next test.
    stopping = true;
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
    // A thread cannot join itself, and a std::thread still joinable when destroyed would terminate
    // the process, hence the detach.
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
