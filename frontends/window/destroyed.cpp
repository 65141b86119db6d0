// X errors about the window itself (BadWindow, BadDrawable) are its close
// request and are otherwise ignored; every other X error goes to the handler
// that was there before, Xlib's own, as it always did.
#include "frontends/window/destroyed.h"

#include <SDL_syswm.h>

#include <atomic>

#include "frontends/window/input.h"

#ifdef SDL_VIDEO_DRIVER_X11

namespace destroyed {
namespace {

constinit std::atomic<XID> ours{0};
XErrorHandler previous = nullptr;

int handler(Display* display, XErrorEvent* error)
{
    bool aboutours = ours != 0 && error->resourceid == ours;
    if (aboutours && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        input::close();
        return 0;
    }
    return previous ? previous(display, error) : 0;
}

}  // namespace

void watch()
{
    previous = XSetErrorHandler(handler);
}

void window(SDL_Window* w)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11)
        ours = info.info.x11.window;
}

}  // namespace destroyed

#else

namespace destroyed {
void watch() {}
void window(SDL_Window*) {}
}  // namespace destroyed

#endif
