// The page's ?script=: the runner (frontends/replay/replay.h) on the page,
// as tavrin-replay's command line, its shots handed to the page (shot.cpp).
// It makes every poll: a leap over quiet polling tells rounds apart by
// their call stacks, and emscripten's C library has no backtrace; a script
// with long quiet waits takes longer, and every run stands at each command
// exactly where the native runner's does.
#include "frontends/replay/replay.h"

int main(int argc, char** argv)
{
    return replay::commandline(argc, argv, {.leap = false});
}
