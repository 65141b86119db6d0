// The runner on long scripts against a plain parse-and-draw loop. Ours is
// tavrin-replay, run as a process on a script in the memory directory; the
// limit reads the same file the way a plain C++ program would, applying
// each line to a pointer, the buttons and a clock, and drawing each step of
// a glide made with the left button held as a segment on a byte screen,
// which is what the Draw tool leaves. The scripts: presses (down and up,
// all at time 0: the program never sees them), type lines (keys the
// program never reads) and short Draw strokes.
#include "bench/scripts.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/program.h"

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t pressbytes = 16 << 20, typebytes = 16 << 20, strokebytes = 1 << 20;

// The script of a kind, made once in the memory directory.
struct kind {
    const char* name;
    std::size_t bytes;
    std::string (*lines)(std::mt19937& random);  // the next lines, each with its line end
};

std::string n(int v)
{
    return std::to_string(v);
}

const kind kinds[] = {
    {"script_presses", pressbytes, [](std::mt19937&) { return std::string("down\nup\n"); }},
    {"script_type", typebytes,
     [](std::mt19937&) { return std::string("type abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz0123456789\n"); }},
    // A stroke of up to 15 pixels each way over 15 ms, as the undo
    // history's benchmark draws them.
    {"script_strokes", strokebytes,
     [](std::mt19937& random) {
         auto pick = [&](int lo, int hi) { return lo + int(random() % unsigned(hi - lo + 1)); };
         int x = pick(120, 615), y = pick(70, 430);
         return "move " + n(x) + " " + n(y) + "\ndown\nmove " + n(x + pick(-15, 15)) + " " + n(y + pick(-15, 15)) +
                " 15\nup\nwait 10\n";
     }},
};

// The Draw tool chosen after the start-up tune.
constexpr const char* drawchosen = "wait 3000\nmove 70 57\ndown\nwait 20\nup\nwait 20\n";

fs::path scriptof(const kind& k)
{
    fs::path path = memorydir() / (std::string(k.name) + ".script");
    if (fs::exists(path))
        return path;
    std::mt19937 random(7);
    std::string text = drawchosen;
    while (text.size() < k.bytes)
        text += k.lines(random);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "tavrin-bench: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}

// ---- Ours: tavrin-replay beside this program ----

fs::path runner()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / "tavrin-replay";
}

void ours(benchmark::State& state, const kind& k)
{
    const std::string bin = runner().string(), script = scriptof(k).string();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(bin.c_str()), const_cast<char*>(script.c_str()), nullptr};
    for (auto _ : state) {
        pid_t pid;
        int status = 0;
        if (posix_spawn(&pid, bin.c_str(), &quiet, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tavrin-replay did not run the script to its end");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}

// ---- The limit: a plain reading and drawing of the script ----

struct plainrun {
    int x = 320, y = 240;
    bool left = false;
    double clock = 0;       // ms
    long keys = 0;
    std::vector<std::uint8_t> screen = std::vector<std::uint8_t>(640 * 480, 15);

    void segment(int x1, int y1, int x2, int y2)
    {
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1), sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            if (x1 >= 0 && x1 < 640 && y1 >= 0 && y1 < 480)
                screen[std::size_t(y1) * 640 + std::size_t(x1)] = 0;
            if (x1 == x2 && y1 == y2)
                break;
            const int e2 = 2 * error;
            if (e2 >= dy)
                error += dy, x1 += sx;
            if (e2 <= dx)
                error += dx, y1 += sy;
        }
    }

    void moveto(int tx, int ty, double ms)
    {
        if (ms <= 0) {
            if (left)
                segment(x, y, tx, ty);
            x = tx, y = ty;
            return;
        }
        const int fromx = x, fromy = y;
        const long steps = long(std::ceil(ms));
        for (long k = 1; k <= steps; k++) {
            const double part = std::min(double(k), ms) / ms;
            const int nx = fromx + int(std::lround((tx - fromx) * part)), ny = fromy + int(std::lround((ty - fromy) * part));
            if (left)
                segment(x, y, nx, ny);
            x = nx, y = ny;
        }
        clock += ms;
    }

    void apply(std::string_view line)
    {
        auto word = [&]() {
            while (!line.empty() && line.front() == ' ')
                line.remove_prefix(1);
            std::size_t end = line.find(' ');
            std::string_view w = line.substr(0, end);
            line.remove_prefix(w.size());
            return w;
        };
        auto number = [&]() {
            std::string_view w = word();
            int v = 0;
            std::from_chars(w.data(), w.data() + w.size(), v);
            return v;
        };
        if (line.starts_with("type ")) {
            keys += long(line.size() - 5);
            return;
        }
        std::string_view name = word();
        if (name == "move") {
            int tx = number(), ty = number();
            std::string_view ms = word();
            moveto(tx, ty, ms.empty() ? 0 : std::strtod(std::string(ms).c_str(), nullptr));
        } else if (name == "down") {
            left = true;
        } else if (name == "up") {
            left = false;
        } else if (name == "wait") {
            clock += std::strtod(std::string(word()).c_str(), nullptr);
        }
    }
};

void limit(benchmark::State& state, const kind& k)
{
    const std::string script = scriptof(k).string();
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        plainrun run;
        int fd = ::open(script.c_str(), O_RDONLY);
        std::string carry;
        ssize_t got;
        while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
            std::string_view part(buffer.data(), std::size_t(got));
            for (std::size_t end; (end = part.find('\n')) != std::string_view::npos; part.remove_prefix(end + 1)) {
                if (carry.empty()) {
                    run.apply(part.substr(0, end));
                } else {
                    carry.append(part.substr(0, end));
                    run.apply(carry);
                    carry.clear();
                }
            }
            carry.append(part);
        }
        ::close(fd);
        benchmark::DoNotOptimize(run.screen.data());
        benchmark::DoNotOptimize(run.keys);
    }
}

}  // namespace

void registerscripts()
{
    for (const kind& k : kinds) {
        benchmark::RegisterBenchmark((std::string(k.name) + "/ours").c_str(), [&k](benchmark::State& s) { ours(s, k); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string(k.name) + "/limit").c_str(), [&k](benchmark::State& s) { limit(s, k); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

std::vector<tablerow> scriptrows()
{
    std::vector<tablerow> rows;
    for (const kind& k : kinds)
        rows.push_back({k.name, 1, 0, 1.5});
    return rows;
}

}  // namespace bench
