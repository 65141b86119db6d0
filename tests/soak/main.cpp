// tavrin-soak [--seed N] [--minutes M] [--dir DIR] [--keep]: plans M minutes
// (default 10) of program time of random use from seed N (default 1), runs
// tavrin-replay on it in DIR (default a fresh temporary directory), checks
// every shot and file and says what it found. The directory is removed
// after a clean run unless --keep is given, and kept after a finding.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "machine/graphics.h"
#include "tests/soak/soak.h"
#include "tests/support/support.h"

namespace {

struct options {
    unsigned seed = 1;
    double minutes = 10;
    std::string dir;
    bool keep = false;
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
        else
            return false;
    }
    return o.minutes > 0;
}

// The runner on the script in dir; its exit code, or -1 when it did not exit.
// A sanitizer's report must not pass for the program's own exit code 1.
int run(const std::string& dir)
{
    std::string replay = testing_support::bindir() + "/tavrin-replay";
    pid_t child = fork();
    if (child == 0) {
        setenv("ASAN_OPTIONS", "exitcode=86", 0);
        setenv("UBSAN_OPTIONS", "exitcode=86:print_stacktrace=1", 0);
        if (chdir(dir.c_str()) == 0)
            execl(replay.c_str(), "tavrin-replay", "soak.script", static_cast<char*>(nullptr));
        std::perror("tavrin-soak: cannot start tavrin-replay");
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: tavrin-soak [--seed N] [--minutes M] [--dir DIR] [--keep]\n");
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
    int code = run(o.dir);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    soak::report r = soak::verify(p, o.dir);
    if (code != 1)
        r.failures.insert(r.failures.begin(), "tavrin-replay ended with " + std::to_string(code) +
                                                  ", not with 1 from the press on the close box");
    std::printf("soak: seed %u, %.1f min of program time in %.1f s: %d actions, %d pop-ups, %d checks, %d files written\n",
                o.seed, p.ms / 60'000, wall, p.actions, p.popups, r.checks, r.files);
    for (std::size_t i = 0; i < r.failures.size() && i < 30; i++)
        std::printf("  %s\n", r.failures[i].c_str());
    if (!r.failures.empty()) {
        std::printf("soak: %zu findings; the run is kept in %s\n", r.failures.size(), o.dir.c_str());
        return 1;
    }
    std::printf("soak: no finding\n");
    if (!o.keep)
        std::filesystem::remove_all(o.dir);
    return 0;
}
