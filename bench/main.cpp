// The benchmark suite: every workload on every implementation, side by side
// in one run, followed by the ratios ours/peer and ours/limit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/program.h"
#include "bench/workloads.h"

namespace bench {
namespace {

struct workload {
    const char* name;
    double pixels;  // pixels each operation touches, for the per-pixel figure (0: not reported)
    double ops;     // operations in one pass
    void (*run)(const painter&, int pass);
};

const workload workloads[] = {
    {"W1_putpixel", 1, width * height, [](const painter& p, int) { p.putpixels(); }},
    {"W2_getpixel", 1, width * height, [](const painter& p, int) { benchmark::DoNotOptimize(p.getpixels()); }},
    {"W3_line", 0, 10000, [](const painter& p, int) { p.lines(false); }},
    {"W4_line_xor", 0, 10000, [](const painter& p, int) { p.lines(true); }},
    {"W5_bar", 0, 2000, [](const painter& p, int) { p.bars(); }},
    {"W6_ellipse", 0, 2000, [](const painter& p, int) { p.ellipses(false); }},
    {"W7_fillellipse", 0, 2000, [](const painter& p, int) { p.ellipses(true); }},
    {"W8_text", 0, 10000, [](const painter& p, int) { p.strings(); }},
    {"W9_invert", 1, 536 * 401, [](const painter& p, int) { p.invert(); }},
    {"W10_mirror", 2, 267 * 401, [](const painter& p, int) { p.mirror(); }},
    {"W11_replace", 1, 536 * 401, [](const painter& p, int pass) { p.replace(pass); }},
};

void run(benchmark::State& state, const workload& w, const painter& p)
{
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.prepare();
        state.ResumeTiming();
        w.run(p, pass++);
    }
    state.counters["ns_per_op"] = benchmark::Counter(w.ops, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
    if (w.pixels > 0)
        state.counters["ns_per_pixel"] = benchmark::Counter(
            w.ops * w.pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Prints the console report as usual, then the ratios of the medians (or
// the plain times when no repetitions were asked for).
class ratioreporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || r.run_type == Run::RT_Iteration) {
                std::string name = r.run_name.function_name;
                if (median || !times.count(name))
                    times[name] = r.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-16s %14s %14s %14s %10s %10s\n", "workload", "ours", "peer", "limit", "ours/peer",
                    "ours/limit");
        std::vector<std::string> names;
        for (const workload& w : workloads)
            names.push_back(w.name);
        for (const std::string& n : programworkloads())
            names.push_back(n);
        for (const std::string& n : names) {
            double o = get(n + "/ours"), p = get(n + "/peer"), l = get(n + "/limit");
            std::printf("%-16s %14.0f %14.0f %14.0f %10s %10s\n", n.c_str(), o, p, l, ratio(o, p).c_str(),
                        ratio(o, l).c_str());
        }
        std::printf("(times in ns per pass; medians when run with --benchmark_repetitions)\n");
    }

private:
    double get(const std::string& name) const
    {
        auto it = times.find(name);
        return it == times.end() ? 0 : it->second;
    }
    static std::string ratio(double a, double b)
    {
        if (a <= 0 || b <= 0)
            return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", a / b);
        return text;
    }
    std::map<std::string, double> times;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv)
{
    using namespace bench;
    for (const workload& w : workloads)
        for (const painter* p : {&ours, &peer, &limit})
            benchmark::RegisterBenchmark((std::string(w.name) + "/" + p->name).c_str(),
                                         [&w, p](benchmark::State& s) { run(s, w, *p); })
                ->Unit(benchmark::kMicrosecond);
    registerprogram();
    benchmark::Initialize(&argc, argv);
    ratioreporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
