// The undo history under the program: 1,000 short Draw strokes drawn through
// the in-process runner, the history's bytes, the page faults and the
// kernel's share reported as counters; and the cost of a step over the whole
// canvas, both a packable and an unpackable one.
#include "bench/history.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "core/loop.h"
#include "core/state.h"
#include "editor/mainscreen.h"
#include "aids/canvascopy.h"
#include "machine/graphics.h"
#include "aids/history.h"
#include "frontends/replay/replay.h"
#include "aids/session.h"
#include "aids/sessionprobe.h"

namespace bench {
namespace {

constexpr int strokes = 1000;
constexpr double goalbytes = 2 << 20;  // what 1,000 short strokes may take
double strokebytes = 0;                 // what they took, once measured

std::string n(int v)
{
    return std::to_string(v);
}

// Draw chosen (the main screen drawn), then strokes of up to 15 pixels each
// way over 15 ms, at random places on the canvas, and a press on id 34 below
// it to end.
std::string drawing()
{
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return lo + int(random() % unsigned(hi - lo + 1)); };
    const std::int16_t* draw = tavrin::buttons[tavrin::id::draw];
    std::string s = "move " + n((draw[0] + draw[2]) / 2) + " " + n((draw[1] + draw[3]) / 2) + "\ndown\nwait 20\nup\nwait 20\n";
    for (int k = 0; k < strokes; k++) {
        int x = pick(120, 615), y = pick(70, 430);
        s += "move " + n(x) + " " + n(y) + "\ndown\nmove " + n(x + pick(-15, 15)) + " " + n(y + pick(-15, 15)) +
             " 15\nup\nwait 10\n";
    }
    return s + "move 205 465\ndown\nwait 20\nup\nwait 20\n";
}

// The process's CPU time in the kernel and in itself (µs), and its page
// faults, so far.
struct usage {
    double kernel = 0, user = 0, faults = 0;
};

usage now()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto us = [](const timeval& t) { return double(t.tv_sec) * 1e6 + double(t.tv_usec); };
    return {us(u.ru_stime), us(u.ru_utime), double(u.ru_minflt + u.ru_majflt)};
}

// Beside the time, what the kernel takes of it: the page faults of a run
// and the share of its CPU time spent in the kernel.
void drawstrokes(benchmark::State& state)
{
    std::string script;
    usage spent;
    for (auto _ : state) {
        state.PauseTiming();
        int driver = 9, mode = 2;
        initgraph(&driver, &mode, "");
        tavrin::startstate();
        replay::begin("");
        tavrin::start();
        session::reset();
        tavrin::ba(200, 460, 210, 470, 34);
        if (script.empty())
            script = drawing();
        replay::begin(script);
        state.ResumeTiming();
        const usage before = now();
        tavrin::loop(0, 34);
        const usage after = now();
        spent.kernel += after.kernel - before.kernel;
        spent.user += after.user - before.user;
        spent.faults += after.faults - before.faults;
    }
    state.counters["faults"] = benchmark::Counter(spent.faults, benchmark::Counter::kAvgIterations);
    state.counters["kernel_share"] = spent.kernel / std::max(1.0, spent.kernel + spent.user);
    strokebytes = double(session::steps().bytes());
    state.counters["steps"] = double(session::steps().undoable());
    state.counters["history_bytes"] = strokebytes;
}

// One step over the whole canvas recorded, undone and redone: every pixel
// inverted (packs to almost nothing) or random (stored as it is).
void wholestep(benchmark::State& state, bool random)
{
    canvascopy::pixels before, after;
    std::mt19937 noise(3);
    for (std::size_t k = 0; k < before.size(); k++) {
        before[k] = std::uint8_t(k % 16);
        after[k] = std::uint8_t(random ? noise() % 16 : 15 - before[k]);
    }
    history h;
    for (auto _ : state) {
        h.clear();
        h.record(before, after);
        h.undo(after);
        h.redo(after);
    }
    state.counters["step_bytes"] = double(h.bytes());
}

}  // namespace

void reporthistory()
{
    if (strokebytes <= 0)
        return;
    std::printf("undo history of %d short Draw strokes: %.1f KB, goal under 2 MB: %s\n", strokes, strokebytes / 1024,
                strokebytes < goalbytes ? "met" : "MISSED");
}

void registerhistory()
{
    benchmark::RegisterBenchmark("history_1000_draw_strokes", drawstrokes)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("history_step_inverted", [](benchmark::State& s) { wholestep(s, false); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("history_step_random", [](benchmark::State& s) { wholestep(s, true); })
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
