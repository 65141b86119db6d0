// Program-level benchmarks, run in a scratch directory on the in-process runner.
#include "bench/program.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/state.h"
#include "editor/dialogs.h"
#include "editor/mainscreen.h"
#include "imagefile/pixeldump.h"
#include "platform/graphics.h"
#include "platform/replay/replay.h"

namespace bench {
namespace {

constexpr std::size_t canvasbytes = 10 + 536 * 401;

void scratch()
{
    static std::filesystem::path dir;
    if (dir.empty()) {
        char pattern[] = "/tmp/tavrin-bench-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        std::atexit([] { std::filesystem::remove_all(dir); });
    }
}

void entergraphics()
{
    scratch();
    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    for (int y = 0; y < vga::height; y++)
        for (int x = 0; x < vga::width; x++)
            putpixel(x, y, (x + y) & 15);
}

void saveours(benchmark::State& state)
{
    entergraphics();
    for (auto _ : state)
        tavrin::saveimage(100, 50, 635, 450, "bench.dat");
}

void openours(benchmark::State& state)
{
    entergraphics();
    tavrin::saveimage(100, 50, 635, 450, "bench.dat");
    for (auto _ : state)
        tavrin::loadimage(100, 50, "bench.dat");
}

// The same bytes through a plain buffered stream, from and into a byte array.
void savelimit(benchmark::State& state)
{
    scratch();
    static std::uint8_t canvas[401][536];
    for (auto _ : state) {
        std::FILE* f = std::fopen("limit.dat", "wb");
        std::fputs("535\r\n400\r\n", f);
        for (int a = 0; a < 536; a++)
            for (int b = 0; b < 401; b++)
                std::putc(canvas[b][a] + 28, f);
        std::fclose(f);
    }
}

void openlimit(benchmark::State& state)
{
    scratch();
    static std::uint8_t canvas[401][536];
    std::vector<std::uint8_t> bytes(canvasbytes, 28);
    std::FILE* out = std::fopen("limit.dat", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    for (auto _ : state) {
        std::FILE* f = std::fopen("limit.dat", "rb");
        for (int k = 0; k < 10; k++)
            std::getc(f);
        for (int a = 0; a < 536; a++)
            for (int b = 0; b < 401; b++)
                canvas[b][a] = std::uint8_t(std::getc(f) - 28);
        std::fclose(f);
    }
    benchmark::DoNotOptimize(canvas);
}

// What the durability of a save costs on this disk: one fsync of a canvas-sized file.
void synclimit(benchmark::State& state)
{
    scratch();
    std::vector<std::uint8_t> bytes(canvasbytes, 28);
    for (auto _ : state) {
        std::FILE* f = std::fopen("sync.dat", "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
    }
}

void toolsetours(benchmark::State& state)
{
    entergraphics();
    replay::begin("");
    tavrin::start();
    for (auto _ : state)
        tavrin::toolset(5);
}

// The Filler dialog opened, its ON button pressed, and the screen restored.
void dialogours(benchmark::State& state)
{
    entergraphics();
    for (auto _ : state) {
        state.PauseTiming();
        replay::begin("move 225 190\ndown\nwait 1\nup\n");
        state.ResumeTiming();
        tavrin::fillwindow();
    }
}

}  // namespace

void registerprogram()
{
    benchmark::RegisterBenchmark("save_canvas/ours", saveours)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("save_canvas/limit", savelimit)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("open_canvas/ours", openours)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("open_canvas/limit", openlimit)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("save_sync/limit", synclimit)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("toolset/ours", toolsetours)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("dialog/ours", dialogours)->Unit(benchmark::kMicrosecond);
}

std::vector<std::string> programworkloads()
{
    return {"save_canvas", "open_canvas", "save_sync", "toolset", "dialog"};
}

}  // namespace bench
