// tavrin-soak [--seed N] [--minutes M] [--dir DIR] [--keep] [--roundtrip]:
// plans M minutes (default 10) of program time of random use from seed N
// (default 1), runs tavrin-replay on it in DIR (default a fresh temporary
// directory), checks every shot and file and says what it found. With
// --roundtrip the run is recorded too, and the recording played in an
// empty folder beside it (DIR.replayed, the recording DIR.rec) must write
// every shot and file byte for byte as the run did. The directories are
// removed after a clean run unless --keep is given, and kept after a finding.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "machine/graphics.h"
#include "tests/soak/soak.h"
#include "tests/support/support.h"

namespace {

struct options {
    unsigned seed = 1;
    double minutes = 10;
    std::string dir;
    bool keep = false;
    bool roundtrip = false;
};

bool parse(int argc, char** argv, options& o)
{
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--seed" && more)
            o.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--minutes" && more)
            o.minutes = std::strtod(argv[++i], nullptr);
        else if (arg == "--dir" && more)
            o.dir = argv[++i];
        else if (arg == "--keep")
            o.keep = true;
        else if (arg == "--roundtrip")
            o.roundtrip = true;
        else
            return false;
    }
    return o.minutes > 0;
}

// The runner in dir on what it is to play, with its options after; its exit
// code, or -1 when it did not exit. A sanitizer's report must not pass for
// the program's own exit code 1.
int run(const std::string& dir, const char* played, const char* option = nullptr, const char* value = nullptr)
{
    std::string replay = testing_support::bindir() + "/tavrin-replay";
    pid_t child = fork();
    if (child == 0) {
        setenv("ASAN_OPTIONS", "exitcode=86", 0);
        setenv("UBSAN_OPTIONS", "exitcode=86:print_stacktrace=1", 0);
        if (chdir(dir.c_str()) == 0)
            execl(replay.c_str(), "tavrin-replay", played, option, value, static_cast<char*>(nullptr));
        std::perror("tavrin-soak: cannot start tavrin-replay");
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::vector<std::uint8_t>> files(const std::string& dir)
{
    std::map<std::string, std::vector<std::uint8_t>> all;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            all[entry.path().filename().string()] = testing_support::readfile(entry.path().string());
    return all;
}

// Beside the run's folder: its recording, and the folder it is played in.
std::string recordingof(const std::string& dir)
{
    return dir + ".rec";
}

std::string replayedin(const std::string& dir)
{
    return dir + ".replayed";
}

// The recording of the run played in an empty folder: every file it writes
// as the run wrote it, and every file the run wrote written again.
void replayed(const soak::plan& p, const std::string& dir, soak::report& r)
{
    const std::string again = replayedin(dir);
    std::filesystem::remove_all(again);
    std::filesystem::create_directory(again);
    const std::string recording = std::filesystem::absolute(recordingof(dir)).string();
    int code = run(again, recording.c_str());
    if (code != 1)
        r.failures.push_back("the recording played ended with " + std::to_string(code) + ", not with 1");
    auto before = files(dir), after = files(again);
    for (const auto& [name, bytes] : after)
        if (before.count(name) == 0 || before[name] != bytes)
            r.failures.push_back("the recording played wrote " + name + " otherwise than the run");
    for (const auto& [name, bytes] : before) {
        auto given = p.fixtures.find(name);
        bool ran = name != "soak.script" && (given == p.fixtures.end() || given->second != bytes);
        if (ran && after.count(name) == 0)
            r.failures.push_back("the recording played did not write " + name);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: tavrin-soak [--seed N] [--minutes M] [--dir DIR] [--keep] [--roundtrip]\n");
        return 2;
    }
    if (o.dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-soak-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("tavrin-soak: no directory to run in");
            return 2;
        }
        o.dir = pattern;
    }
    std::filesystem::create_directories(o.dir);

    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    soak::plan p = soak::makeplan(o.seed, o.minutes);
    testing_support::writefile(o.dir + "/soak.script", p.script);
    for (const auto& [name, bytes] : p.fixtures)
        testing_support::writefile(o.dir + "/" + name, bytes);

    auto started = std::chrono::steady_clock::now();
    const std::string recording = std::filesystem::absolute(recordingof(o.dir)).string();
    int code = o.roundtrip ? run(o.dir, "soak.script", "--record", recording.c_str()) : run(o.dir, "soak.script");
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    soak::report r = soak::verify(p, o.dir);
    if (code != 1)
        r.failures.insert(r.failures.begin(), "tavrin-replay ended with " + std::to_string(code) +
                                                  ", not with 1 from the press on the close box");
    if (o.roundtrip)
        replayed(p, o.dir, r);
    std::printf("soak: seed %u, %.1f min of program time in %.1f s: %d actions, %d pop-ups, %d checks, %d files written\n",
                o.seed, p.ms / 60'000, wall, p.actions, p.popups, r.checks, r.files);
    for (std::size_t i = 0; i < r.failures.size() && i < 30; i++)
        std::printf("  %s\n", r.failures[i].c_str());
    if (!r.failures.empty()) {
        std::printf("soak: %zu findings; the run is kept in %s\n", r.failures.size(), o.dir.c_str());
        return 1;
    }
    std::printf("soak: no finding\n");
    if (!o.keep) {
        std::filesystem::remove_all(o.dir);
        std::filesystem::remove_all(replayedin(o.dir));
        std::filesystem::remove(recordingof(o.dir));
    }
    return 0;
}
