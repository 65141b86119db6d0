// The handler only sets a flag: the front end looks at it where it may end
// the process.
#include "frontends/kit/endsignals.h"

#include <signal.h>

#include <atomic>
#include <initializer_list>

namespace endsignals {

namespace {

constinit std::atomic<bool> flag{false};

void handler(int)
{
    flag = true;
}

}  // namespace

void watch()
{
    struct sigaction a{};
    a.sa_handler = handler;
    sigemptyset(&a.sa_mask);
    for (int s : {SIGTERM, SIGHUP, SIGINT})
        sigaction(s, &a, nullptr);
}

bool caught()
{
    return flag;
}

}  // namespace endsignals
