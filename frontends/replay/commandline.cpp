// The runner's command line, SCRIPT [--tones FILE] [--poll-us N]
// [--every-poll] [--state-dir DIR [--restore]]: the whole program on a
// headless screen against a virtual clock, its input taken from the script.
// A bad command line or script stops it with exit code 2 before it starts;
// a shot or tone log that could not be written makes it end with 2 as well.
#include <cstdio>
#include <string>

#include "aids/session.h"
#include "frontends/kit/endsignals.h"
#include "frontends/replay/replay.h"
#include "machine/program.h"

namespace {

int refuse(const std::string& message)
{
    std::fprintf(stderr, "tavrin-replay: %s\n", message.c_str());
    return 2;
}

int usage()
{
    return refuse("usage: tavrin-replay SCRIPT [--tones FILE] [--poll-us N] [--every-poll] [--state-dir DIR [--restore]]");
}

constexpr const char* help =
    "usage: tavrin-replay SCRIPT [--tones FILE] [--poll-us N] [--every-poll] [--state-dir DIR [--restore]]\n"
    "Runs Tavrin headless against a virtual clock, its input taken from SCRIPT\n"
    "(move, down, up, wait, type, key, shot, undo, redo, clipboard-in, clipboard-out:\n"
    "see tavrin-replay(1)).\n"
    "  --tones FILE   log every change of the speaker to FILE\n"
    "  --poll-us N    program time of each mouse-driver call, in microseconds (50)\n"
    "  --every-poll   step through quiet polling instead of leaping over it\n"
    "  --state-dir DIR  keep a recovery picture in DIR when the canvas is left modified\n"
    "  --restore      put the recovery picture found in DIR on the canvas at start\n"
    "  --help, --version  show this, or the version, and exit\n";

bool number(const std::string& word, unsigned& value)
{
    if (word.empty() || word.size() > 7 || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = unsigned(std::stoul(word));
    return true;
}

}  // namespace

namespace replay {

int commandline(int argc, char** argv, options opts)
{
    std::string scriptname, statedir;
    bool restore = false;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(help, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("tavrin-replay " TAVRIN_VERSION);
            return 0;
        }
        if (arg == "--tones" && i + 1 < argc) {
            opts.tonesfile = argv[++i];
        } else if (arg == "--poll-us" && i + 1 < argc) {
            if (!number(argv[++i], opts.pollus))
                return refuse("--poll-us needs a whole number of microseconds, not '" + std::string(argv[i]) + "'");
        } else if (arg == "--every-poll") {
            opts.leap = false;
        } else if (arg == "--state-dir" && i + 1 < argc) {
            statedir = argv[++i];
        } else if (arg == "--restore") {
            restore = true;
        } else if (arg.starts_with("-") || !scriptname.empty()) {
            return usage();
        } else {
            scriptname = arg;
        }
    }
    if (scriptname.empty())
        return usage();
    if (restore && statedir.empty())
        return refuse("--restore needs --state-dir DIR");

    std::string error;
    if (!loadfile(scriptname, opts, error))
        return refuse(error);
    if (!statedir.empty())
        session::recoverto(statedir, restore);
    endsignals::watch();
    return tavrin::main();
}

}  // namespace replay
