// The benchmark suite: every workload on every implementation, side by side
// in one run, followed by one table of the medians over the rounds, the
// ratios of ours to the limit, the native limit and the peer, the spread
// over the rounds, and each workload's goal, met or missed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/history.h"
#include "bench/png.h"
#include "bench/program.h"
#include "bench/scripts.h"
#include "bench/workloads.h"

namespace bench {
namespace {

// What a workload's time must stay under.
enum class goal {
    none,     // no goal set
    drawing,  // ours at most the larger of half the peer and 1.1 × the limit
    pass,     // whole-canvas passes: ours at most the peer and at most 2 × the native limit
    limit,    // ours at most the row's factor times the limit
};

struct workload {
    tablerow row;
    goal aim;
    void (*run)(const painter&, int pass);
};

const workload workloads[] = {
    {{"W1_putpixel", width * height, 1}, goal::drawing, [](const painter& p, int) { p.putpixels(); }},
    {{"W2_getpixel", width * height, 1}, goal::drawing, [](const painter& p, int) { benchmark::DoNotOptimize(p.getpixels()); }},
    {{"W3_line", 10000, 0}, goal::drawing, [](const painter& p, int) { p.lines(false); }},
    {{"W4_line_xor", 10000, 0}, goal::drawing, [](const painter& p, int) { p.lines(true); }},
    {{"W5_bar", 2000, 0}, goal::drawing, [](const painter& p, int) { p.bars(); }},
    {{"W6_ellipse", 2000, 0}, goal::drawing, [](const painter& p, int) { p.ellipses(false); }},
    {{"W7_fillellipse", 2000, 0}, goal::drawing, [](const painter& p, int) { p.ellipses(true); }},
    {{"W8_text", 10000, 0}, goal::drawing, [](const painter& p, int) { p.strings(); }},
    {{"W9_invert", 536 * 401, 1}, goal::pass, [](const painter& p, int) { p.invert(); }},
    {{"W10_mirror", 267 * 401, 2}, goal::pass, [](const painter& p, int) { p.mirror(); }},  // an operation is a pair exchanged
    {{"W11_replace", 536 * 401, 1}, goal::pass, [](const painter& p, int pass) { p.replace(pass); }},
    {{"W12_vflip", 200 * 536, 2}, goal::pass, [](const painter& p, int) { p.flip(); }},  // a pair exchanged
};

// One pass per iteration, on the screen as the pass before left it: no
// workload's time depends on what the screen holds, and the canvas passes
// leave a screen like the one they found (Change turns 7 into 8 and back).
// Stopping the clock around a refill would cost more than the shortest
// passes and take most of the run's time.
void run(benchmark::State& state, const workload& w, const painter& p)
{
    p.prepare();
    int pass = 0;
    for (auto _ : state)
        w.run(p, pass++);
    const auto rate = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    state.counters["ns_per_op"] = benchmark::Counter(w.row.ops, rate);
    if (w.row.pixels > 0)
        state.counters["ns_per_pixel"] = benchmark::Counter(w.row.ops * w.row.pixels, rate);
}

// A benchmark's rounds: the microseconds of one pass in each.
struct rounds {
    std::vector<double> us;

    // The time below which a share q of the rounds lie, between rounds
    // linearly; 0 without rounds.
    double quantile(double q) const
    {
        if (us.empty())
            return 0;
        std::vector<double> v = us;
        std::sort(v.begin(), v.end());
        const double at = q * double(v.size() - 1);
        const std::size_t below = std::size_t(at);
        const double above = below + 1 < v.size() ? v[below + 1] : v[below];
        return v[below] + (at - double(below)) * (above - v[below]);
    }
    double median() const { return quantile(0.5); }
    // How far apart the middle half of the rounds lie, as a share of the
    // median: an outlying round moves it little. 0 with fewer than four rounds.
    double spread() const
    {
        return us.size() < 4 ? 0 : (quantile(0.75) - quantile(0.25)) / median();
    }
};

// Prints the console report of the medians (in colour on a terminal),
// then the table: microseconds per pass (medians over the rounds), the
// ratios, the spread and each goal with its verdict. A verdict whose margin
// is within the spread says so: the rounds cannot tell it from noise.
class ratioreporter : public benchmark::ConsoleReporter {
public:
    ratioreporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.run_name.function_name].us.push_back(r.GetAdjustedRealTime() * 1e6 /
                                                             benchmark::GetTimeUnitMultiplier(r.time_unit));
            if (r.repetitions <= 1 || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"))
                shown.push_back(r);
        }
        ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::vector<std::pair<tablerow, goal>> table;
        for (const workload& w : workloads)
            table.push_back({w.row, w.aim});
        for (const auto& rows : {programrows(), pngrows(), scriptrows()})
            for (const tablerow& r : rows)
                table.push_back({r, r.most > 0 ? goal::limit : goal::none});
        const char* format = "%-15s %9s %9s %9s %9s %11s %11s %9s %7s  %-38s %-23s %s\n";
        std::printf("\n");
        std::printf(format, "workload", "ours us", "limit us", "native us", "peer us", "ours/limit", "ours/native",
                    "ours/peer", "spread", "goal", "met or missed", "naive peer us");
        for (const auto& [r, aim] : table) {
            const std::string n = r.name;
            const double o = median(n + "/ours"), l = median(n + "/limit"), v = median(n + "/native"),
                         p = median(n + "/peer"), naive = median(n + "/naivepeer");
            double spread = 0;
            for (const char* who : {"/ours", aim == goal::pass ? "/native" : "/limit", "/peer"})
                spread = std::max(spread, spreadof(n + who));
            std::printf(format, r.name, figure(o, 1).c_str(), figure(l, 1).c_str(), figure(v, 1).c_str(),
                        figure(p, 1).c_str(), ratio(o, l).c_str(), ratio(o, v).c_str(), ratio(o, p).c_str(),
                        spread > 0 ? (figure(100 * spread, 1) + "%").c_str() : "-", goalname(aim, r.most).c_str(),
                        verdict(aim, o, bound(aim, r.most, l, v, p), spread).c_str(), figure(naive, 1).c_str());
        }
        std::printf("(microseconds per pass: medians over the rounds; spread: the middle half of the rounds, from\n"
                    " its fastest to its slowest, over the median, the largest among ours and the figures of the goal)\n");
        reporthistory();
    }

private:
    double median(const std::string& name) const
    {
        auto it = times.find(name);
        return it == times.end() ? 0 : it->second.median();
    }
    double spreadof(const std::string& name) const
    {
        auto it = times.find(name);
        return it == times.end() ? 0 : it->second.spread();
    }
    static std::string figure(double v, int decimals)
    {
        if (v <= 0)
            return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        return text;
    }
    static std::string ratio(double a, double b)
    {
        return a > 0 && b > 0 ? figure(a / b, 3) : "-";
    }
    static std::string goalname(goal aim, double most)
    {
        switch (aim) {
        case goal::drawing:
            return "ours <= max(peer/2, 1.1 limit)";
        case goal::pass:
            return "ours <= min(peer, 2 native)";
        case goal::limit:
            return "ours <= " + figure(most, 2) + " limit";
        case goal::none:
            break;
        }
        return "none set";
    }
    // The most ours may take; 0 when a figure it needs is missing.
    static double bound(goal aim, double most, double limit, double native, double peer)
    {
        switch (aim) {
        case goal::drawing:
            return peer > 0 && limit > 0 ? std::max(peer / 2, 1.1 * limit) : 0;
        case goal::pass:
            return peer > 0 && native > 0 ? std::min(peer, 2 * native) : 0;
        case goal::limit:
            return limit > 0 ? most * limit : 0;
        case goal::none:
            break;
        }
        return 0;
    }
    static std::string verdict(goal aim, double ours, double most, double spread)
    {
        if (aim == goal::none)
            return "";
        if (ours <= 0 || most <= 0)
            return "not measured";
        const std::string met = ours <= most ? "met" : "MISSED";
        return std::abs(ours / most - 1) <= spread ? met + " (within spread)" : met;
    }
    std::map<std::string, rounds> times;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv)
{
    using namespace bench;
    for (const workload& w : workloads)
        for (const painter* p : {&ours, &limit, &native, &peer, &naivepeer})
            if (p != &naivepeer || w.aim == goal::pass)
                benchmark::RegisterBenchmark((std::string(w.row.name) + "/" + p->name).c_str(),
                                             [&w, p](benchmark::State& s) { run(s, w, *p); })
                    ->Unit(benchmark::kMicrosecond);
    registerprogram();
    registerpng();
    registerscripts();
    registerhistory();
    benchmark::Initialize(&argc, argv);
    ratioreporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
