// The window front end's entry: the command line, the folder to work in,
// then the window and the desktop clipboard on threads of their own and the
// program on this one until it ends the process. A file named on the
// command line is opened once the program's main screen is up and its tune
// has played. A session may be recorded, and a recording played before the
// user goes on.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "aids/opening.h"
#include "aids/recording.h"
#include "frontends/window/aids.h"
#include "frontends/window/clipboard.h"
#include "frontends/window/folder.h"
#include "frontends/window/playing.h"
#include "frontends/window/window.h"
#include "machine/program.h"

namespace {

constexpr const char* usage =
    "usage: tavrin [--pictures-folder] [--pointer=SIZE] [--high-contrast] [--record FILE]\n"
    "              [FILE | --play FILE [--speed N]]\n"
    "Paints 16-colour pictures in a window. FILE, a picture (.png or Tavrin's own\n"
    "format) or an 8-bit BMP, is opened at start as File > Open opens it.\n"
    "\n"
    "  --pictures-folder  work in Tavrin/ in the pictures folder (made when missing),\n"
    "                     as when started from the desktop menu; otherwise Tavrin\n"
    "                     works in the current directory\n"
    "  --pointer=SIZE     the pointer 1, 2 or 3 times its size (F3 changes it)\n"
    "  --high-contrast    a white border around the picture (F4 switches it)\n"
    "  --record FILE      record the session into FILE, everything typed included,\n"
    "                     for tavrin-replay and --play\n"
    "  --play FILE        play the recorded session FILE, then go on from there;\n"
    "                     the pointer and the keys do nothing until it ends\n"
    "  --speed N          play it N times as fast (1 unless given)\n"
    "  --help             show this and exit\n"
    "  --version          show the version and exit\n";

// Prints the reason and gives the exit status for main to return; it does not end the process
// itself.
int refuse(const std::string& message)
{
    std::fprintf(stderr, "tavrin: %s\nTry 'tavrin --help'.\n", message.c_str());
    return 2;
}

// The whole word must be a number: "2x" stops strtod at the x and fails. The empty word needs its
// own test, because there end already equals the end of the word. strtod also accepts "nan" and
// "inf", so the caller has to check the range.
bool number(const std::string& word, double& value)
{
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size();
}

// The clock handed to recording::record. Being steady, it does not jump when the system time is
// set.
std::uint64_t steadyns()
{
    using namespace std::chrono;
    return std::uint64_t(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

// Compares the files themselves, not the spelling of their names, so two paths to one file count
// as the same. A failure, such as a recording not yet made, gives false.
bool same(const std::string& a, const std::string& b)
{
    std::error_code ignored;
    return std::filesystem::equivalent(a, b, ignored);
}

}  // namespace

// The order matters: the whole command line is checked before anything is started, names are made
// absolute before the folder changes, and the recording files are opened before the window, so
// that a bad one is refused without a window appearing.
int main(int argc, char** argv)
{
    bool inpictures = false;
    window::looks looks;
    std::string file, recordfile, playfile, speed;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        // Whether a word follows to serve as the option's value. An option that lacks its value
        // matches none of the branches below that need one, and is refused as unknown; --pointer
        // alone gets its own message.
        const bool more = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("tavrin " TAVRIN_VERSION);
            return 0;
        }
        if (arg.starts_with("--pointer=") || arg == "--pointer") {
            // Both "--pointer=2" and "--pointer 2" are taken; 10 is the length of "--pointer=". A
            // missing size becomes the empty string and is refused by the next test.
            std::string size = arg == "--pointer" ? (more ? argv[++i] : "") : arg.substr(10);
            if (size != "1" && size != "2" && size != "3")
                return refuse("the pointer's size is 1, 2 or 3, not '" + size + "'");
            looks.pointersize = size[0] - '0';
            continue;
        }
        // The tests for options with a value must come before the one for a leading dash, which
        // catches whatever is left. A lone "-" is taken as a file name.
        if (arg == "--pictures-folder")
            inpictures = true;
        else if (arg == "--high-contrast")
            looks.contrast = true;
        else if (arg == "--record" && more)
            recordfile = argv[++i];
        else if (arg == "--play" && more)
            playfile = argv[++i];
        else if (arg == "--speed" && more)
            speed = argv[++i];
        else if (arg.starts_with("-") && arg != "-")
            return refuse("unknown option '" + arg + "'");
        else if (!file.empty())
            return refuse("only one file can be opened at start");
        else
            file = arg;
    }
    if (!playfile.empty() && !file.empty())
        return refuse("a recording played opens what it opened: no FILE with --play");
    if (!speed.empty() && playfile.empty())
        return refuse("--speed is the speed of --play");
    // Recording into the file being played would overwrite the input while it is still needed.
    if (!recordfile.empty() && !playfile.empty() && same(recordfile, playfile))
        return refuse("the recording '" + recordfile + "' cannot be played and written at once");
    double pace = 1;
    // "nan" fails the test above 0 and "inf" the one at most 1000, so pace is a usable divisor for
    // the recorded times.
    if (!speed.empty() && !(number(speed, pace) && pace > 0 && pace <= 1000))
        return refuse("--speed takes a number above 0 and at most 1000, not '" + speed + "'");
    if (inpictures) {  // named from where Tavrin was started, before it goes to the pictures folder
        for (std::string* name : {&file, &recordfile, &playfile}) {
            std::error_code failed;
            // A name that was not given stays empty, since the tests below read empty as absent;
            // one that cannot be made absolute stays as typed.
            std::filesystem::path whole = std::filesystem::absolute(*name, failed);
            if (!name->empty() && !failed)
                *name = whole.string();
        }
    }
    if (!file.empty())
        opening::post(file);
    std::string error;
    // Not fatal: the program goes on in the directory it was started from.
    if (inpictures && !folder::enter(error)) {  // told in the program's message box too, once it runs
        std::fprintf(stderr, "tavrin: cannot work in the pictures folder (%s); working in the current directory\n",
                     error.c_str());
        opening::tell("cannot work in the pictures folder (" + error + ")");
    }
    if (!playfile.empty() && !playing::start(playfile, pace, error))
        return refuse(error);
    if (!recordfile.empty() && !recording::record(recordfile, steadyns, error))
        return refuse(error);
    aids::attach();
    if (!window::open(looks, error)) {
        std::fprintf(stderr, "tavrin: %s.\n", error.c_str());
        return 2;
    }
    // Handlers run in the reverse of the order they are registered, so the clipboard is stopped
    // before the window closes. They run on std::exit too, which is how a close request ends the
    // program, and are registered only once the window is open.
    std::atexit(window::close);
    clipboard::start();
    std::atexit(clipboard::stop);
    return tavrin::main();
}
