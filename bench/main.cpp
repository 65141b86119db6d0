// The benchmark suite: every workload on every implementation, side by side
// in one run, followed by one table of the medians, the ratios ours/peer and
// ours/limit, and each workload's goal, met or missed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/history.h"
#include "bench/program.h"
#include "bench/workloads.h"

namespace bench {
namespace {

// What a workload's time must stay under.
enum class goal {
    none,  // no goal set
    peer,  // ahead of the peer: ours at most the peer
    fill,  // fills the peer does near the memory limit: at most 1.1 × the limit, or half the peer, whichever is larger
    pass,  // whole-canvas passes: at most 3 × the plain row-order loop
};

struct workload {
    tablerow row;
    goal aim;
    void (*run)(const painter&, int pass);
};

const workload workloads[] = {
    {{"W1_putpixel", width * height, 1}, goal::peer, [](const painter& p, int) { p.putpixels(); }},
    {{"W2_getpixel", width * height, 1}, goal::peer, [](const painter& p, int) { benchmark::DoNotOptimize(p.getpixels()); }},
    {{"W3_line", 10000, 0}, goal::peer, [](const painter& p, int) { p.lines(false); }},
    {{"W4_line_xor", 10000, 0}, goal::peer, [](const painter& p, int) { p.lines(true); }},
    {{"W5_bar", 2000, 0}, goal::fill, [](const painter& p, int) { p.bars(); }},
    {{"W6_ellipse", 2000, 0}, goal::peer, [](const painter& p, int) { p.ellipses(false); }},
    {{"W7_fillellipse", 2000, 0}, goal::fill, [](const painter& p, int) { p.ellipses(true); }},
    {{"W8_text", 10000, 0}, goal::peer, [](const painter& p, int) { p.strings(); }},
    {{"W9_invert", 536 * 401, 1}, goal::pass, [](const painter& p, int) { p.invert(); }},
    {{"W10_mirror", 267 * 401, 2}, goal::pass, [](const painter& p, int) { p.mirror(); }},  // an operation is a pair exchanged
    {{"W11_replace", 536 * 401, 1}, goal::pass, [](const painter& p, int pass) { p.replace(pass); }},
    {{"W12_vflip", 200 * 536, 2}, goal::pass, [](const painter& p, int) { p.flip(); }},  // a pair exchanged
};

// One pass per iteration, the screen filled afresh before it, untimed.
void run(benchmark::State& state, const workload& w, const painter& p)
{
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.prepare();
        state.ResumeTiming();
        w.run(p, pass++);
    }
    const auto rate = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    state.counters["ns_per_op"] = benchmark::Counter(w.row.ops, rate);
    if (w.row.pixels > 0)
        state.counters["ns_per_pixel"] = benchmark::Counter(w.row.ops * w.row.pixels, rate);
}

// Prints the console report as usual (in colour on a terminal), then the
// table: microseconds per pass (medians when repetitions were asked for,
// else the single run), the ratios, and the goal with its verdict. The
// canvas passes also show the limit in the column order they once had.
class ratioreporter : public benchmark::ConsoleReporter {
public:
    ratioreporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const std::string name = r.run_name.function_name;
            if (median || (r.run_type == Run::RT_Iteration && !medians.count(name))) {
                times[name] = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
                if (median)
                    medians[name] = true;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::vector<std::pair<tablerow, goal>> table;
        for (const workload& w : workloads)
            table.push_back({w.row, w.aim});
        for (const tablerow& r : programrows())
            table.push_back({r, goal::none});
        std::printf("\n%-15s %10s %10s %10s %11s %10s %10s  %-30s %s\n", "workload", "ours us", "peer us", "limit us",
                    "column lim", "ours/peer", "ours/limit", "goal", "met or missed");
        for (const auto& [r, aim] : table) {
            const std::string n = r.name;
            const double o = get(n + "/ours"), p = get(n + "/peer"), l = get(n + "/limit"), c = get(n + "/columnlimit");
            std::printf("%-15s %10s %10s %10s %11s %10s %10s  %-30s %s\n", r.name, figure(o, 1).c_str(),
                        figure(p, 1).c_str(), figure(l, 1).c_str(), figure(c, 1).c_str(), ratio(o, p).c_str(),
                        ratio(o, l).c_str(), goalname(aim), verdict(aim, o, p, l));
        }
        std::printf("(microseconds per pass: medians of the repetitions, or the one run without them)\n");
        reporthistory();
    }

private:
    double get(const std::string& name) const
    {
        auto it = times.find(name);
        return it == times.end() ? 0 : it->second;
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
    static const char* goalname(goal aim)
    {
        switch (aim) {
        case goal::peer:
            return "ours <= peer";
        case goal::fill:
            return "ours <= max(1.1 limit, peer/2)";
        case goal::pass:
            return "ours <= 3 limit";
        case goal::none:
            break;
        }
        return "none set";
    }
    static const char* verdict(goal aim, double ours, double peer, double limit)
    {
        double most = 0;
        switch (aim) {
        case goal::peer:
            most = peer;
            break;
        case goal::fill:
            most = std::max(1.1 * limit, peer / 2);
            break;
        case goal::pass:
            most = 3 * limit;
            break;
        case goal::none:
            return "";
        }
        if (ours <= 0 || most <= 0)
            return "not measured";
        return ours <= most ? "met" : "MISSED";
    }
    std::map<std::string, double> times;
    std::map<std::string, bool> medians;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv)
{
    using namespace bench;
    for (const workload& w : workloads)
        for (const painter* p : {&ours, &peer, &limit, &columnlimit})
            if (p != &columnlimit || w.aim == goal::pass)
                benchmark::RegisterBenchmark((std::string(w.row.name) + "/" + p->name).c_str(),
                                             [&w, p](benchmark::State& s) { run(s, w, *p); })
                    ->Unit(benchmark::kMicrosecond);
    registerprogram();
    registerhistory();
    benchmark::Initialize(&argc, argv);
    ratioreporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
