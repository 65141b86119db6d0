// The window front end's entry: the window comes up on its own thread, then
// the program runs on this one until it ends the process.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/program.h"
#include "platform/sdl/window.h"

int main()
{
    std::string error;
    if (!window::open(error)) {
        std::fprintf(stderr, "tavrin needs a graphical display for its window, but none could be opened (%s).\n",
                     error.c_str());
        return 2;
    }
    std::atexit(window::close);
    return tavrin::main();
}
