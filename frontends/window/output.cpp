// The window's real size: the X server's answer where SDL runs on X.
#include "frontends/window/output.h"

#include <SDL_syswm.h>

namespace window {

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

}  // namespace window
