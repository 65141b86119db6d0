// The window thread's wait. Under X, whatever SDL has not yet taken from the
// X server's connection is pumped into SDL's queue first, so that an event
// read with an earlier request is never left waiting in Xlib; then the
// thread polls both descriptors. The wake's descriptor stays open for the
// life of the process, so that a wake after the window is gone is harmless.
#include "frontends/window/waiting.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "frontends/kit/endsignals.h"

namespace waiting {

namespace {

int connection = -1;  // the X server's, -1 where SDL waits
constinit std::atomic<int> knocks{-1};  // the wake's descriptor
constinit std::atomic<Uint32> event{0}; // the wake's event where SDL waits

}  // namespace

void start(SDL_Window* window)
{
    event = SDL_RegisterEvents(1);
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd >= 0 && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        connection = ConnectionNumber(info.info.x11.display);
        knocks = fd;
        endsignals::tell(fd);
    } else if (fd >= 0) {
        close(fd);
    }
#else
    (void)window;
#endif
}

bool wait(int ms)
{
    if (connection < 0) {
        SDL_WaitEventTimeout(nullptr, ms);
        return false;
    }
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        return false;
    pollfd fds[2] = {{connection, POLLIN, 0}, {knocks, POLLIN, 0}};
    if (poll(fds, 2, ms) <= 0 || !(fds[1].revents & POLLIN))
        return false;
    std::uint64_t count;
    return read(knocks, &count, sizeof count) == sizeof count;
}

bool wakeevent(const SDL_Event& e)
{
    return event != 0 && e.type == event;
}

void wake()
{
    if (knocks >= 0) {
        knock();
        return;
    }
    SDL_Event e{};
    e.type = event.load();
    if (e.type != 0)
        SDL_PushEvent(&e);
}

void knock()
{
    const std::uint64_t one = 1;
    if (int fd = knocks; fd >= 0) {
        ssize_t written = write(fd, &one, sizeof one);  // it fails only when a wake waits already
        (void)written;
    }
}

}  // namespace waiting
