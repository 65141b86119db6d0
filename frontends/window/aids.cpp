// The session's title handed from the program's thread to the window's, and
// the undo keys taken out of the keyboard before they could reach the
// program: the session serves them at the program's next rest, or drops them
// when a button is held or a menu or dialog is open. The question about an
// earlier run's recovery picture is SDL's message box, outside the
// program's screen, asked on the program's thread while the window's goes
// on, in the dark on light of the page's question rather than SDL's grey on
// grey. What the desktop clipboard must tell the user stays a few seconds
// in the title, after the picture's name.
#include "frontends/window/aids.h"

#include <SDL_syswm.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "aids/recovery.h"
#include "aids/session.h"
#include "frontends/kit/endsignals.h"
#include "frontends/window/clipboard.h"
#include "frontends/window/input.h"
#include "frontends/window/question.h"
#include "frontends/window/waiting.h"

namespace aids {

namespace {

constexpr auto noticefor = std::chrono::seconds(6);  // how long a notice stays in the title

std::mutex guard;
std::string title;     // guarded
std::string notice;    // guarded: shown after the title for a while
std::chrono::steady_clock::time_point noticeuntil;  // guarded
bool fresh = false;    // guarded: not yet shown

void settitle(const std::string& text)
{
    {
        std::lock_guard lock(guard);
        title = text;
        fresh = true;
    }
    waiting::wake();
}

void setnotice(const std::string& text)
{
    {
        std::lock_guard lock(guard);
        notice = text;
        noticeuntil = std::chrono::steady_clock::now() + noticefor;
        fresh = true;
    }
    waiting::wake();
}

// SDL names an X window in UTF-8 only when the C library's locale is a
// UTF-8 one, which the program never sets, and writes its old-style name
// garbled otherwise; both are set here: the UTF-8 name as it is, the old
// Latin-1 one with a plain dash.
void xnames(SDL_Window* window, const std::string& text)
{
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* d = info.info.x11.display;
    Window w = info.info.x11.window;
    auto set = [&](Atom property, Atom type, const std::string& value) {
        XChangeProperty(d, w, property, type, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(value.data()),
                        int(value.size()));
    };
    set(XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), text);
    constexpr std::string_view dash = "\u2014";
    std::string latin;
    for (std::size_t at = 0; at < text.size(); at++) {
        bool isdash = std::string_view(text).substr(at).starts_with(dash);
        latin += isdash ? '-' : text[at];
        if (isdash)
            at += dash.size() - 1;
    }
    set(XA_WM_NAME, XA_STRING, latin);
    XFlush(d);
#else
    (void)window, (void)text;
#endif
}

constexpr const char* boxtitle = "Tavrin: a picture was kept";

constexpr SDL_MessageBoxButtonData choices[] = {
    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, session::restore, "Restore"},
    {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, session::keep, "Keep for later"},
    {0, session::discard, "Discard"},
};

// Black on white, buttons of a light grey face in a dark grey border.
constexpr SDL_MessageBoxColorScheme legible{{
    {0xFF, 0xFF, 0xFF},  // background
    {0x00, 0x00, 0x00},  // text
    {0x55, 0x55, 0x55},  // button border
    {0xE0, 0xE0, 0xE0},  // button face
    {0xB0, 0xB0, 0xB0},  // button pressed
}};

// The question and its answer, shared with the thread that asks it.
struct asked {
    std::string text;
    std::mutex guard;
    std::condition_variable given;
    bool done = false;
    int hit = session::keep;
};

void ask(std::shared_ptr<asked> q)
{
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT, nullptr, boxtitle,
                                 q->text.c_str(), 3, choices, &legible};
    int hit = session::keep;
    if (SDL_ShowMessageBox(&box, &hit) != 0)
        hit = session::keep;
    std::lock_guard lock(q->guard);
    q->hit = hit;
    q->done = true;
    q->given.notify_all();
}

// SDL shows its X11 message box from a child process of the asking thread,
// which would outlive a program that ends under the question: every child
// of the window's process ends when the thread that made it does.
void withparent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// The box runs on a thread of its own, so that a close request or an end
// signal meanwhile still ends the program; no answer keeps the picture.
session::choice offer(const session::kept& k)
{
    auto q = std::make_shared<asked>();
    const char* home = std::getenv("HOME");
    q->text = question::text(k, std::time(nullptr), home ? home : "");
    std::thread asking(ask, q);
    std::unique_lock lock(q->guard);
    while (!q->given.wait_for(lock, std::chrono::milliseconds(20), [&] { return q->done; }))
        if (input::closing()) {
            asking.detach();
            return session::keep;
        }
    lock.unlock();
    asking.join();
    return q->hit == session::restore || q->hit == session::discard ? session::choice(q->hit) : session::keep;
}

}  // namespace

void attach()
{
    endsignals::watch();
    pthread_atfork(nullptr, nullptr, withparent);
    session::attach({.title = settitle, .offer = offer});
    clipboard::tellby(setnotice);
    std::string folder = recovery::defaultfolder();
    if (folder.empty())
        std::fprintf(stderr, "tavrin: neither XDG_STATE_HOME nor HOME names a folder: no recovery picture is kept\n");
    else
        session::recoverto(folder);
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

void serve(SDL_Window* window)
{
    if (endsignals::caught())
        input::close();
    std::string text;
    {
        std::lock_guard lock(guard);
        if (!notice.empty() && std::chrono::steady_clock::now() >= noticeuntil) {
            notice.clear();
            fresh = true;
        }
        if (!fresh)
            return;
        fresh = false;
        text = notice.empty() ? title : title + " \u2014 " + notice;
    }
    SDL_SetWindowTitle(window, text.c_str());
    xnames(window, text);
}

}  // namespace aids
