// The session's title handed from the program's thread to the window's, and
// the undo keys taken out of the keyboard before they could reach the
// program: the session serves them at the program's next rest, or drops them
// when a button is held or a menu or dialog is open.
#include "platform/sdl/aids.h"

#include <SDL_syswm.h>

#include <mutex>
#include <string>

#include "platform/session.h"

namespace aids {

namespace {

std::mutex guard;
std::string title;     // guarded
bool fresh = false;    // guarded: not yet shown

void settitle(const std::string& text)
{
    std::lock_guard lock(guard);
    title = text;
    fresh = true;
}

// SDL names an X window in UTF-8 only when the C library's locale is a
// UTF-8 one, which the program never sets; the name is set here as well.
void utf8name(SDL_Window* window, const std::string& text)
{
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* d = info.info.x11.display;
    XChangeProperty(d, info.info.x11.window, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False),
                    8, PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    XFlush(d);
#else
    (void)window, (void)text;
#endif
}

}  // namespace

void attach()
{
    session::attach({.title = settitle});
}

bool undokey(const SDL_KeyboardEvent& k)
{
    const SDL_Keymod mod = SDL_Keymod(k.keysym.mod);
    if (!(mod & KMOD_CTRL) || (mod & (KMOD_ALT | KMOD_GUI)))
        return false;
    if (k.keysym.sym == SDLK_z)
        session::ask(mod & KMOD_SHIFT ? session::redo : session::undo);
    else if (k.keysym.sym == SDLK_y)
        session::ask(session::redo);
    else
        return false;
    return true;
}

void showtitle(SDL_Window* window)
{
    std::string text;
    {
        std::lock_guard lock(guard);
        if (!fresh)
            return;
        fresh = false;
        text = title;
    }
    SDL_SetWindowTitle(window, text.c_str());
    utf8name(window, text);
}

}  // namespace aids
