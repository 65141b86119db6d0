// The window's pace for a recording played: each read waits until its
// recorded moment, counted from the start of the play and divided by the
// speed, so that the screens follow one another as the user saw them; the
// window shows each screen as it shows the program's own. A close request
// meanwhile ends the program, as its close box does.
#include "frontends/window/playing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "aids/recording.h"
#include "frontends/kit/handover.h"
#include "frontends/window/input.h"
#include "machine/graphics.h"
#include "machine/mousedriver.h"

namespace playing {

namespace {

using clock = std::chrono::steady_clock;

clock::time_point began;
double pace = 1;

void until(std::uint64_t ns)
{
    const auto due = began + std::chrono::nanoseconds(std::uint64_t(double(ns) / pace));
    if (due <= clock::now())
        return;
    handover::pausing();
    if (!input::sleepuntil(due)) {
        closegraph();
        std::exit(1);
    }
}

// The buttons the recording left held are let go: the user's own take over.
void over(const char* why)
{
    if (why)
        std::fprintf(stderr, "tavrin: %s; the play stops there\n", why);
    mousedriver::hostbuttons(0);
    input::arrived();
}

}  // namespace

bool start(const std::string& file, double speed, std::string& error)
{
    pace = speed;
    began = clock::now();
    return recording::play(file, {.until = until, .shot = nullptr, .over = over}, error);
}

unsigned scaled(unsigned ms)
{
    return recording::playing() ? unsigned(double(ms) / pace + 0.5) : ms;
}

}  // namespace playing
