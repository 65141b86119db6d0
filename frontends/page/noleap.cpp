// The page's runner leaps over no quiet polling: a round of driver calls is
// told by the call stacks they come from, and emscripten's C library has no
// backtrace. Every call is made instead, so a run takes longer but stands
// at each command exactly where the native runner's does.
#include "frontends/replay/idle.h"

namespace replay::idle {

void restart() {}

void activity() {}

void moved() {}

std::uint64_t leap(std::uint64_t, std::uint64_t, std::uint64_t)
{
    return 0;
}

}  // namespace replay::idle
