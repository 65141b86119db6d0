// The handler only sets a flag, and writes to a descriptor it was given:
// the front end looks at the flag where it may end the process.
#include "frontends/kit/endsignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <initializer_list>

namespace endsignals {

namespace {

constinit std::atomic<bool> flag{false};
constinit std::atomic<int> told{-1};

void handler(int)
{
    flag = true;
    if (int fd = told; fd >= 0) {
        const int saved = errno;
        const std::uint64_t one = 1;
        ssize_t written = write(fd, &one, sizeof one);  // it fails only when a wake waits already
        (void)written;
        errno = saved;
    }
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

void tell(int fd)
{
    told = fd;
}

}  // namespace endsignals
