// The measuring harness behind TAVRIN_STATS. An input's delay runs from its
// arrival to the next presented frame; an input after which nothing changes
// on the screen for 100 ms (a key nobody reads, a move of a hidden pointer)
// is counted apart instead. Only the earliest of several inputs waiting for
// the same frame is timed, so the figures are the worst case.
#include "frontends/window/stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace stats {

namespace {

using clock = std::chrono::steady_clock;

constexpr auto unseen = std::chrono::milliseconds(100);
constexpr double still = 100;  // ms: a longer frame interval is a pause in the changes, not a slow frame

bool on = false;
clock::time_point started, lastframe, waiting;
bool anyframe = false, pending = false;
std::vector<double> intervals, delays;  // milliseconds
unsigned invisible = 0;

double ms(clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

void line(const char* what, const char* unit, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    auto at = [&](double p) { return v[std::size_t(p * double(v.size() - 1) + 0.5)]; };
    if (v.empty())
        std::fprintf(stderr, "tavrin stats: %s: none\n", what);
    else
        std::fprintf(stderr, "tavrin stats: %s: %zu %s, ms p50 %.2f p90 %.2f p99 %.2f max %.2f\n", what, v.size(),
                     unit, at(0.5), at(0.9), at(0.99), v.back());
}

}  // namespace

void begin()
{
    on = std::getenv("TAVRIN_STATS") != nullptr;
    started = clock::now();
}

void input()
{
    if (!on || pending)
        return;
    pending = true;
    waiting = clock::now();
}

void presented()
{
    if (!on)
        return;
    auto now = clock::now();
    if (anyframe)
        intervals.push_back(ms(now - lastframe));
    anyframe = true;
    lastframe = now;
    if (pending)
        delays.push_back(ms(now - waiting));
    pending = false;
}

void unchanged()
{
    if (on && pending && clock::now() - waiting > unseen) {
        pending = false;
        invisible++;
    }
}

void report()
{
    if (!on)
        return;
    double wall = std::chrono::duration<double>(clock::now() - started).count();
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    double cpu = seconds(use.ru_utime) + seconds(use.ru_stime);
    std::fprintf(stderr, "tavrin stats: %.1f s running, cpu %.2f s (%.1f%% of one core), peak memory %.1f MB\n", wall,
                 cpu, wall > 0 ? 100 * cpu / wall : 0.0, double(use.ru_maxrss) / 1024);
    double changing = 0;
    std::size_t frames = 0;
    for (double i : intervals)
        if (i < still) {
            changing += i;
            frames++;
        }
    std::fprintf(stderr, "tavrin stats: frame rate while the screen changes: %.0f a second\n",
                 changing > 0 ? 1000 * double(frames) / changing : 0.0);
    line("frame intervals", "intervals", intervals);
    line("input to present", "inputs", delays);
    std::fprintf(stderr, "tavrin stats: %u inputs changed nothing on the screen\n", invisible);
}

}  // namespace stats
