// The window front end's entry: the command line, the folder to work in,
// then the window and the desktop clipboard on threads of their own and the
// program on this one until it ends the process. A file named on the command line is opened once the
// program's main screen is up and its tune has played.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "aids/opening.h"
#include "frontends/window/aids.h"
#include "frontends/window/clipboard.h"
#include "frontends/window/folder.h"
#include "frontends/window/window.h"
#include "machine/program.h"

namespace {

constexpr const char* usage =
    "usage: tavrin [--pictures-folder] [--pointer=SIZE] [--high-contrast] [FILE]\n"
    "Paints 16-colour pictures in a window. FILE, a picture (.png or Tavrin's own\n"
    "format) or an 8-bit BMP, is opened at start as File > Open opens it.\n"
    "\n"
    "  --pictures-folder  work in Tavrin/ in the pictures folder (made when missing),\n"
    "                     as when started from the desktop menu; otherwise Tavrin\n"
    "                     works in the current directory\n"
    "  --pointer=SIZE     the pointer 1, 2 or 3 times its size (F3 changes it)\n"
    "  --high-contrast    a white border around the picture (F4 switches it)\n"
    "  --help             show this and exit\n"
    "  --version          show the version and exit\n";

int refuse(const std::string& message)
{
    std::fprintf(stderr, "tavrin: %s\nTry 'tavrin --help'.\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    bool inpictures = false;
    window::looks looks;
    std::string file;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("tavrin " TAVRIN_VERSION);
            return 0;
        }
        if (arg.starts_with("--pointer=") || arg == "--pointer") {
            std::string size = arg == "--pointer" ? (i + 1 < argc ? argv[++i] : "") : arg.substr(10);
            if (size != "1" && size != "2" && size != "3")
                return refuse("the pointer's size is 1, 2 or 3, not '" + size + "'");
            looks.pointersize = size[0] - '0';
            continue;
        }
        if (arg == "--pictures-folder")
            inpictures = true;
        else if (arg == "--high-contrast")
            looks.contrast = true;
        else if (arg.starts_with("-") && arg != "-")
            return refuse("unknown option '" + arg + "'");
        else if (!file.empty())
            return refuse("only one file can be opened at start");
        else
            file = arg;
    }
    if (!file.empty()) {
        std::error_code failed;
        std::filesystem::path whole = std::filesystem::absolute(file, failed);
        opening::post(inpictures && !failed ? whole.string() : file);
    }
    std::string error;
    if (inpictures && !folder::enter(error))
        std::fprintf(stderr, "tavrin: cannot work in the pictures folder (%s); working in the current directory\n",
                     error.c_str());
    aids::attach();
    if (!window::open(looks, error)) {
        std::fprintf(stderr, "tavrin: %s.\n", error.c_str());
        return 2;
    }
    std::atexit(window::close);
    clipboard::start();
    std::atexit(clipboard::stop);
    return tavrin::main();
}
