// Host events translated for the machine: pointer motion and buttons to the
// mouse driver, keys to the keyboard buffer or, while the program reads no
// keys, the pointer's keys to the pointer (frontends/kit/keypointer.h), the
// close button to a request the program's thread acts on, a dropped file to
// the files to open; Alt+Enter switches full screen, and F2, F3 and F4
// change how the screen is shown (the magnifier, the pointer's size, the
// white letterbox). While a recording plays, the user's input is let go
// by, but for those keys of the window's own.
#include <cstdint>
#include <cstring>

#include "aids/opening.h"
#include "aids/recording.h"
#include "frontends/kit/loupe.h"
#include "frontends/kit/pointer.h"
#include "frontends/window/aids.h"
#include "frontends/window/geometry.h"
#include "frontends/window/input.h"
#include "frontends/window/keys.h"
#include "frontends/window/output.h"
#include "frontends/window/scanout.h"
#include "frontends/window/stats.h"
#include "frontends/window/window.h"
#include "machine/mousedriver.h"

namespace window {

namespace {

int buttonbit(std::uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

// Window coordinates are points; the picture is placed in pixels, where the
// scan-out put it.
void move(const state& s, int wx, int wy)
{
    int ww = 0, wh = 0, ow = 0, oh = 0;  // 0 where SDL cannot tell
    SDL_GetWindowSize(s.window, &ww, &wh);
    SDL_GetWindowSizeInPixels(s.window, &ow, &oh);
    if (ww <= 0 || wh <= 0)
        return;
    area picture = scanout::picture();
    if (picture.w <= 0 || picture.h <= 0)  // nothing shown yet
        picture = letterbox(ow, oh);
    int x, y;
    toscreen(picture, double(wx) * ow / ww, double(wy) * oh / wh, x, y);
    mousedriver::hostmove(x, y);
}

std::uint64_t ms()
{
    return SDL_GetTicks64();
}

void press(state& s, std::uint8_t button)
{
    mousedriver::hostbuttons(s.buttons.down(buttonbit(button), mousedriver::heldpolls(), ms()));
}

void release(state& s, std::uint8_t button)
{
    mousedriver::hostbuttons(s.buttons.up(buttonbit(button), mousedriver::heldpolls(), ms()));
}

// What one of the pointer's keys does: the pointer moved as the mouse moves
// it, the left button through the presses the mouse's go through.
void keyeffect(state& s, const keypointer::effect& e)
{
    int x, y;
    keypointer::move(e, x, y);
    if (e.press)
        mousedriver::hostbuttons(s.buttons.down(e.press, mousedriver::heldpolls(), ms()));
    if (e.release)
        mousedriver::hostbuttons(s.buttons.up(e.release, mousedriver::heldpolls(), ms()));
}

void fullscreen(state& s)
{
    bool full = SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    s.redraw = true;
}

// F2 shows or hides the magnifier, Shift+F2 shows it at its next zoom, F3
// makes the pointer the next size, F4 switches the high-contrast letterbox;
// true if k was one of them. They never reach the program.
bool lookkey(state& s, const SDL_KeyboardEvent& k)
{
    looks& l = s.shown;
    switch (k.keysym.sym) {
    case SDLK_F2:
        if (k.repeat)
            break;
        if (k.keysym.mod & KMOD_SHIFT) {
            l.zoom = l.magnifier ? loupe::nextzoom(l.zoom) : l.zoom;
            l.magnifier = true;
        } else {
            l.magnifier = !l.magnifier;
        }
        break;
    case SDLK_F3:
        if (!k.repeat)
            l.pointersize = pointer::nextsize(l.pointersize);
        break;
    case SDLK_F4:
        if (!k.repeat) {
            l.contrast = !l.contrast;
            s.redraw = true;
        }
        break;
    default:
        return false;
    }
    return true;
}

void key(state& s, const SDL_KeyboardEvent& k)
{
    if (k.keysym.sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT)) {
        if (!k.repeat)
            fullscreen(s);
        return;
    }
    if (lookkey(s, k))
        return;
    if (aids::undokey(k))
        return;
    keypointer::effect e;
    s.spacetaken = false;
    if (s.pointerkeys.pressed(keys::pointerkey(k.keysym.sym, k.keysym.mod), k.keysym.mod & KMOD_SHIFT, k.repeat, e)) {
        s.spacetaken = k.keysym.sym == SDLK_SPACE;
        keyeffect(s, e);
        return;
    }
    input::type(keys::fromkey(k.keysym.sym, k.keysym.mod));
}

// False when the key's coming up changed nothing.
bool keyup(state& s, const SDL_KeyboardEvent& k)
{
    keypointer::effect e;
    s.pointerkeys.released(keys::pointerkey(k.keysym.sym, k.keysym.mod), e);
    if (!e.release)
        return false;
    keyeffect(s, e);
    return true;
}

// The text a Space the pointer took would type comes after its key: it is dropped.
void text(state& s, const char* typed)
{
    if (s.spacetaken && std::strcmp(typed, " ") == 0) {
        s.spacetaken = false;
        return;
    }
    for (const char* c = typed; *c; c++)
        input::type(keys::fromtext(*c));
}

void windowevent(state& s, const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        s.redraw = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:  // a release the window will never see must not leave a button held
        s.buttons.clear();
        s.pointerkeys = {};
        mousedriver::hostbuttons(0);
        input::arrived();
        break;
    default:
        break;
    }
}

// While a recording plays, the program reads what the recording holds:
// the user's pointer, buttons, keys and drops are let go by, but for the
// full-screen key and the keys that change how the screen is shown.
bool windowkey(const SDL_KeyboardEvent& k)
{
    const SDL_Keycode sym = k.keysym.sym;
    return (sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT)) || sym == SDLK_F2 || sym == SDLK_F3 || sym == SDLK_F4;
}

bool ignored(const SDL_Event& e)
{
    if (!recording::playing())
        return false;
    switch (e.type) {
    case SDL_KEYDOWN: return !windowkey(e.key);
    case SDL_DROPFILE: SDL_free(e.drop.file); return true;
    case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_TEXTINPUT: return true;
    default: return false;
    }
}

}  // namespace

bool handle(const SDL_Event& e, state& s)
{
    if (ignored(e))
        return false;
    switch (e.type) {
    case SDL_MOUSEMOTION:
        move(s, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        move(s, e.button.x, e.button.y);
        press(s, e.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        move(s, e.button.x, e.button.y);
        release(s, e.button.button);
        break;
    case SDL_KEYDOWN:
        key(s, e.key);
        break;
    case SDL_KEYUP:
        if (!keyup(s, e.key))
            return false;
        break;
    case SDL_TEXTINPUT:
        text(s, e.text.text);
        break;
    case SDL_WINDOWEVENT:
        windowevent(s, e.window);
        return false;
    case SDL_DROPFILE:  // opened by the program at its main loop
        opening::post(e.drop.file);
        SDL_free(e.drop.file);
        break;
    case SDL_QUIT:
        input::close();
        return false;
    case SDL_SYSWMEVENT:
        s.measure = s.measure || resized(e);
        return false;
    default:
        return false;
    }
    stats::input();
    input::arrived();
    return true;
}

bool letgo(state& s)
{
    if (!s.buttons.keeping())
        return true;
    mousedriver::hostbuttons(s.buttons.letgo(mousedriver::heldpolls(), ms()));
    if (s.buttons.keeping())
        return false;
    input::arrived();  // the release reaches the program at once
    return true;
}

}  // namespace window
