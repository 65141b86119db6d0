// Program-level benchmarks on the in-process runner. Save and Open are timed
// in a directory on a memory file system, where fsync costs next to nothing,
// against a plain buffered loop over the same bytes in the same directory;
// what making a save durable costs is timed apart on a disk directory. And
// the screenful a front end shows, composed each frame: the pointer, the
// pointer three times its size, and that with the magnifier following it.
#include "bench/program.h"

#include <benchmark/benchmark.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/state.h"
#include "editor/dialogs.h"
#include "editor/mainscreen.h"
#include "frontends/kit/pointer.h"
#include "imagefile/pixeldump.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int cols = 536, rows = 401;
constexpr double canvaspixels = double(cols) * rows;
constexpr const char* header = "535\r\n400\r\n";  // the whole canvas's header, 10 bytes

// A fresh directory under base, removed at exit.
fs::path scratch(const fs::path& base)
{
    std::string pattern = (base / "tavrin-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) {
        std::fprintf(stderr, "tavrin-bench: cannot make a directory under %s\n", base.c_str());
        std::exit(1);
    }
    static std::vector<fs::path> dirs;
    if (dirs.empty())
        std::atexit([] {
            for (const fs::path& d : dirs)
                fs::remove_all(d);
        });
    dirs.push_back(made);
    return made;
}

std::string fstype(const fs::path& dir)
{
    struct statfs st;
    if (statfs(dir.c_str(), &st) != 0)
        return "unknown";
    return st.f_type == 0x01021994 ? "tmpfs" : "not tmpfs";
}

const fs::path& diskdir()
{
    static const fs::path dir = [] {
        const char* env = std::getenv("TMPDIR");
        return scratch(env && *env ? env : "/var/tmp");
    }();
    return dir;
}

void entergraphics()
{
    memorydir();
    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    for (int y = 0; y < vga::height; y++)
        for (int x = 0; x < vga::width; x++)
            putpixel(x, y, (x + y) & 15);
}

// ---- Save and Open: the program's routines ----

void saveours(benchmark::State& state, const fs::path& dir)
{
    entergraphics();
    const std::string name = (dir / "bench.dat").string();
    for (auto _ : state)
        tavrin::saveimage(100, 50, 635, 450, name.c_str());
}

void openours(benchmark::State& state)
{
    entergraphics();
    tavrin::saveimage(100, 50, 635, 450, "bench.dat");
    for (auto _ : state)
        tavrin::loadimage(100, 50, "bench.dat");
}

// ---- Save and Open: a plain buffered loop, a byte a call ----

// A screen-sized byte array, so that the canvas's columns lie as far apart
// in memory as on the screen.
std::uint8_t screen[480][640];

void plainsave(const char* name, bool durable)
{
    std::FILE* f = std::fopen(name, "wb");
    std::fputs(header, f);
    for (int a = 0; a < cols; a++)
        for (int b = 0; b < rows; b++)
            putc_unlocked(screen[50 + b][100 + a] + 28, f);
    if (durable) {
        std::fflush(f);
        fsync(fileno(f));
    }
    std::fclose(f);
}

void savelimit(benchmark::State& state, const fs::path& dir, bool durable)
{
    memorydir();
    const std::string name = (dir / "limit.dat").string();
    for (auto _ : state)
        plainsave(name.c_str(), durable);
}

void openlimit(benchmark::State& state)
{
    memorydir();
    plainsave("limit.dat", false);
    for (auto _ : state) {
        std::FILE* f = std::fopen("limit.dat", "rb");
        for (int k = 0; k < 10; k++)
            getc_unlocked(f);
        for (int a = 0; a < cols; a++)
            for (int b = 0; b < rows; b++)
                screen[50 + b][100 + a] = std::uint8_t(getc_unlocked(f) - 28);
        std::fclose(f);
    }
    benchmark::DoNotOptimize(screen);
}

// The durability alone: one fsync of a canvas-sized file just written, on disk.
void synclimit(benchmark::State& state)
{
    const std::string name = (diskdir() / "sync.dat").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::FILE* f = std::fopen(name.c_str(), "wb");
        for (int k = 0; k < 10 + cols * rows; k++)
            putc_unlocked(28, f);
        std::fflush(f);
        state.ResumeTiming();
        fsync(fileno(f));
        state.PauseTiming();
        std::fclose(f);
        state.ResumeTiming();
    }
}

// ---- The tool bar and a dialog ----

void toolsetours(benchmark::State& state)
{
    entergraphics();
    replay::begin("");
    tavrin::start();
    for (auto _ : state)
        tavrin::toolset(5);
}

// The Filler dialog: its screen area saved, the window drawn, its nested
// event loop run until its ON button is pressed, the area restored. The
// press comes a millisecond in, after the loop's first look at the driver.
void dialogours(benchmark::State& state)
{
    entergraphics();
    for (auto _ : state) {
        state.PauseTiming();
        replay::begin("move 225 190\nwait 1\ndown\nwait 1\nup\n");
        state.ResumeTiming();
        tavrin::fillwindow();
    }
}

// ---- The screenful a front end shows ----

// One frame each: the main screen, the pointer moved on a pixel.
void composeours(benchmark::State& state, int size, int zoom)
{
    entergraphics();
    replay::begin("");
    tavrin::start();
    static pointer::screenful out;
    pointer::look look{.graphics = true, .pointer = true, .x = 300, .y = 240, .size = size, .zoom = zoom};
    for (auto _ : state) {
        look.x = 200 + (look.x + 1) % 200;
        pointer::compose(out, &vga::screen, look);
        benchmark::DoNotOptimize(out[look.y][look.x]);
    }
}

void perpixel(benchmark::State& state)
{
    state.counters["ns_per_pixel"] =
        benchmark::Counter(canvaspixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// The memory directory (/dev/shm) is also the working directory of the
// program-level benchmarks; the disk directory is TMPDIR or /var/tmp.
const fs::path& memorydir()
{
    static const fs::path dir = [] {
        fs::path d = scratch(fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path());
        fs::current_path(d);
        return d;
    }();
    return dir;
}

void registerprogram()
{
    benchmark::AddCustomContext("memory directory", memorydir().string() + " (" + fstype(memorydir()) + ")");
    benchmark::AddCustomContext("disk directory", diskdir().string() + " (" + fstype(diskdir()) + ")");
    auto add = [](const char* name, auto&& body, bool pixels) {
        benchmark::RegisterBenchmark(name, [body, pixels](benchmark::State& s) {
            body(s);
            if (pixels)
                perpixel(s);
        })->Unit(benchmark::kMicrosecond)->UseRealTime();
    };
    add("save_canvas/ours", [](benchmark::State& s) { saveours(s, memorydir()); }, true);
    add("save_canvas/limit", [](benchmark::State& s) { savelimit(s, memorydir(), false); }, true);
    add("open_canvas/ours", openours, true);
    add("open_canvas/limit", openlimit, true);
    add("save_disk/ours", [](benchmark::State& s) { saveours(s, diskdir()); }, true);
    add("save_disk/limit", [](benchmark::State& s) { savelimit(s, diskdir(), true); }, true);
    add("save_sync/limit", synclimit, false);
    add("toolset/ours", toolsetours, false);
    add("dialog/ours", dialogours, false);
    add("compose/ours", [](benchmark::State& s) { composeours(s, 1, 0); }, false);
    add("magnifier/ours", [](benchmark::State& s) { composeours(s, 3, 4); }, false);
    add("pointer3/ours", [](benchmark::State& s) { composeours(s, 3, 0); }, false);
}

std::vector<tablerow> programrows()
{
    return {{"save_canvas", 1, canvaspixels}, {"open_canvas", 1, canvaspixels}, {"save_disk", 1, canvaspixels},
            {"save_sync", 1, 0},              {"toolset", 1, 0},                {"dialog", 1, 0},
            {"compose", 1, 0},                {"pointer3", 1, 0},               {"magnifier", 1, 0}};
}

}  // namespace bench
