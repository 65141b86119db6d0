// The runner's command line, SCRIPT [--tones FILE] [--poll-us N]
// [--every-poll] [--state-dir DIR [--restore]] [--record OUT]
// [--timelapse OUT.gif]: the whole program on a headless screen against a
// virtual clock, its input taken from the script, or a recording played
// read by read; the run recorded in its turn, or filmed, when asked. A bad
// command line or script stops it with exit code 2 before it starts; a
// shot, tone log or film that could not be written makes it end with 2 as
// well.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "aids/recording.h"
#include "aids/session.h"
#include "frontends/kit/endsignals.h"
#include "frontends/replay/replay.h"
#include "machine/program.h"
#include "machine/replace.h"

namespace {

int refuse(const std::string& message)
{
    std::fprintf(stderr, "tavrin-replay: %s\n", message.c_str());
    return 2;
}

int usage()
{
    return refuse("usage: tavrin-replay SCRIPT [--tones FILE] [--poll-us N] [--every-poll] [--state-dir DIR [--restore]] "
                  "[--record OUT] [--timelapse OUT.gif]");
}

constexpr const char* help =
    "usage: tavrin-replay SCRIPT [--tones FILE] [--poll-us N] [--every-poll] [--state-dir DIR [--restore]]\n"
    "                     [--record OUT] [--timelapse OUT.gif]\n"
    "Runs Tavrin headless against a virtual clock, its input taken from SCRIPT\n"
    "(move, down, up, wait, type, key, shot, undo, redo, clipboard-in, clipboard-out:\n"
    "see tavrin-replay(1)), or plays SCRIPT read by read when it is a recording\n"
    "(tavrin --record).\n"
    "  --tones FILE   log every change of the speaker to FILE\n"
    "  --poll-us N    program time of each mouse-driver call, in microseconds (50)\n"
    "  --every-poll   step through quiet polling instead of leaping over it\n"
    "  --state-dir DIR  keep a recovery picture in DIR when the canvas is left modified\n"
    "  --restore      put the recovery picture found in DIR on the canvas at start\n"
    "  --record OUT   record the run into OUT, a recording that replays it exactly\n"
    "  --timelapse OUT.gif  write an animated GIF of the canvas as it grew, a frame\n"
    "                 wherever the program rested with its canvas changed\n"
    "  --help, --version  show this, or the version, and exit\n";

std::uint64_t programns()
{
    return std::uint64_t(replay::now() * 1e6);
}

bool same(const std::string& a, const std::string& b)
{
    std::error_code ignored;
    return std::filesystem::equivalent(a, b, ignored);
}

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
    std::string scriptname, statedir, recordname;
    bool restore = false, statedirgiven = false;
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
            statedirgiven = true;
        } else if (arg == "--restore") {
            restore = true;
        } else if (arg == "--record" && i + 1 < argc) {
            recordname = argv[++i];
        } else if (arg == "--timelapse" && i + 1 < argc) {
            opts.timelapse = argv[++i];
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
    if (statedirgiven && statedir.empty())
        return refuse("--state-dir needs a folder, not ''");

    for (const std::string& output : {recordname, opts.timelapse})
        if (!output.empty() && (same(output, scriptname) || same(output, opts.tonesfile)))
            return refuse("'" + output + "' would be written over what the run reads or writes");

    // The time-lapse is written at the end: what it could never be written
    // to is refused before the run, as the tone log is.
    if (struct stat st; !opts.timelapse.empty() && ::stat(opts.timelapse.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return refuse("cannot write the time-lapse '" + opts.timelapse +
                      "': " + failurereason(S_ISDIR(st.st_mode) ? EISDIR : notregular));

    std::string error;
    if (recording::isrecording(scriptname) ? !loadrecording(scriptname, opts, error) : !loadfile(scriptname, opts, error))
        return refuse(error);
    if (!recordname.empty() && !recording::record(recordname, programns, error))
        return refuse(error);
    if (!statedir.empty())
        session::recoverto(statedir, restore);
    endsignals::watch();
    return tavrin::main();
}

}  // namespace replay
