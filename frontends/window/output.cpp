// The window's real size: the X server's answer where SDL runs on X, and
// the X server's notices of a change to the window (ConfigureNotify) let
// through SDL's events while every other event of the X server's is dropped
// before it is queued.
#include "frontends/window/output.h"

#include <SDL_syswm.h>

namespace window {

namespace {

bool notice(const SDL_Event& e)
{
#ifdef SDL_VIDEO_DRIVER_X11
    return e.type == SDL_SYSWMEVENT && e.syswm.msg->subsystem == SDL_SYSWM_X11 &&
           e.syswm.msg->msg.x11.event.type == ConfigureNotify;
#else
    (void)e;
    return false;
#endif
}

int keep(void*, SDL_Event* e)
{
    return e->type != SDL_SYSWMEVENT || notice(*e);
}

}  // namespace

void output(SDL_Window* window, int& width, int& height)
{
    SDL_GetWindowSizeInPixels(window, &width, &height);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XWindowAttributes a;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) {
        width = a.width;
        height = a.height;
    }
}

void watchsize()
{
    SDL_SetEventFilter(keep, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool resized(const SDL_Event& e)
{
    return notice(e);
}

}  // namespace window
