// Input from the page: the pointer and buttons go to the mouse driver in
// the order they came, keys into a keyboard buffer that holds 15 strokes as
// a PC's does, and the pointer's keys, while the program reads none, to the
// pointer (frontends/kit/keypointer.h), their button held beside the
// mouse's; Ctrl+V with a picture presses the program's Paste button.
// The page calls these exports between two of the program's turns, and
// hands over every position the browser coalesced into one event: they
// reach the driver a few driver calls apart, so that a quick stroke is
// drawn through each of them, as in the window. A click let go before the
// program saw it is kept held until it has (frontends/kit/presses.h).
// While a recording plays, the page's input is let go by.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <deque>

#include "aids/opening.h"
#include "aids/recording.h"
#include "aids/session.h"
#include "frontends/kit/frontend.h"
#include "frontends/kit/keybuffer.h"
#include "frontends/kit/keypointer.h"
#include "frontends/kit/presses.h"
#include "frontends/page/page.h"

namespace {

struct change {
    enum { to, by, held } what;  // a position, a move from where the pointer is, the buttons held
    int x, y, buttons;
};

constexpr int apart = 8;              // driver calls between two changes: every polling loop sees each
constexpr std::size_t longest = 256;  // changes waiting at most; beyond, positions are taken at once
constexpr int pastex = 25, pastey = 157;  // the middle of the program's Paste tool button
constexpr unsigned restcalls = 2 * 35;    // driver calls since the last rest within which the program is at its main loop

keybuffer buffer;
std::deque<change> pending;
int since = apart;       // driver calls since the last change reached the driver
int buttons = 0;         // held, as the driver has them
int hostheld = 0;        // held, as the page has handed them to the driver
presses clicks;          // short clicks kept until the program has seen them
int mouseheld = 0;       // held on the mouse, as the page last said
int keyheld = 0;         // held by the pointer's keys
int asked = 0;           // held by both, as last asked of the driver
keypointer pointerkeys;
unsigned long count = 0; // inputs that reached the program so far
int pagex = 0, pagey = 0;  // the pointer, as the page or the pointer's keys last put it

// A press on the Paste button made for Ctrl+V: the pointer taken there,
// the button held until the program has seen it, then the pointer brought
// back; the page's own changes wait meanwhile.
struct pastepress {
    bool held = false;
    unsigned from = 0;   // the driver's count of held polls at the press
} pasting;
unsigned long calls = 0, restedat = 0;  // driver calls so far, and at the program's last rest
unsigned rested = 0;                    // the program's rests, as last counted

void apply(const change& c)
{
    if (c.what == change::to) {
        mousedriver::hostmove(c.x, c.y);
    } else if (c.what == change::by) {
        keypointer::move({.dx = c.x, .dy = c.y}, pagex, pagey);
    } else {
        const unsigned polls = mousedriver::heldpolls();
        const auto ms = std::uint64_t(emscripten_get_now());
        clicks.down(c.buttons & ~hostheld, polls, ms);
        buttons = clicks.up(hostheld & ~c.buttons, polls, ms);
        hostheld = c.buttons;
        mousedriver::hostbuttons(buttons);
    }
    since = 0;
    count++;
}

void arrive(const change& c)
{
    count++;
    if (c.what == change::to)
        pagex = c.x, pagey = c.y;
    if (pending.empty() && since >= apart && !pasting.held)
        apply(c);
    else if (pending.size() < longest)
        pending.push_back(c);
    else
        apply(c);
}

// The program rests at its main loop, nothing held and nothing waiting.
bool resting()
{
    return calls - restedat <= restcalls && buttons == 0 && hostheld == 0 && pending.empty() && !clicks.keeping();
}

void pastedone()
{
    if (!pasting.held || mousedriver::heldpolls() - pasting.from < presses::seenpolls)
        return;
    pasting.held = false;
    mousedriver::hostbuttons(0);
    mousedriver::hostmove(pagex, pagey);
    count++;
}

// The buttons the mouse and the pointer's keys hold, when they changed.
void askbuttons()
{
    int bits = mouseheld | keyheld;
    if (bits == asked)
        return;
    asked = bits;
    arrive({.what = change::held, .x = 0, .y = 0, .buttons = bits});
}

}  // namespace

extern "C" {

// The pointer at (x, y) in screen pixels; outside the screen the driver clamps it.
EMSCRIPTEN_KEEPALIVE void web_move(int x, int y)
{
    if (recording::playing())  // the recording played is the program's input until it ends
        return;
    arrive({.what = change::to, .x = x, .y = y, .buttons = 0});
}

// The buttons held: bit 0 left, bit 1 right, bit 2 middle.
EMSCRIPTEN_KEEPALIVE void web_buttons(int bits)
{
    if (recording::playing())
        return;
    mouseheld = bits & 7;
    askbuttons();
}

// One of the pointer's keys (keypointer::key) down or up; 1 when the
// pointer took it (or a recording plays), 0 when it is to be typed as the
// key it is.
EMSCRIPTEN_KEEPALIVE int web_pointerkey(int key, int shift, int down, int repeat)
{
    if (recording::playing())
        return 1;
    keypointer::effect e;
    if (down && !pointerkeys.pressed(keypointer::key(key), shift != 0, repeat != 0, e))
        return 0;
    if (!down)
        pointerkeys.released(keypointer::key(key), e);
    if (e.dx != 0 || e.dy != 0)
        arrive({.what = change::by, .x = e.dx, .y = e.dy, .buttons = 0});
    keyheld |= e.press;
    askbuttons();
    keyheld &= ~e.release;
    askbuttons();
    return 1;
}

// One key as the keyboard buffer holds it: a byte, or 0 and a scan code.
EMSCRIPTEN_KEEPALIVE void web_key(int first, int scan)
{
    if (recording::playing())
        return;
    count++;
    if (first == 0)
        buffer.put({2, {0, std::uint8_t(scan)}});
    else
        buffer.put({1, {std::uint8_t(first), 0}});
}

// A file the page put into the folder, to be opened at the program's main loop.
EMSCRIPTEN_KEEPALIVE void web_open(const char* name)
{
    if (recording::playing())
        return;
    opening::post(name);
    count++;
}

// Undo and redo, as the window's Ctrl+Z and Ctrl+Y: taken at the program's next rest.
EMSCRIPTEN_KEEPALIVE void web_undo()
{
    if (recording::playing())
        return;
    session::ask(session::undo);
    count++;
}

EMSCRIPTEN_KEEPALIVE void web_redo()
{
    if (recording::playing())
        return;
    session::ask(session::redo);
    count++;
}

// Ctrl+V with a picture: the program's Paste button pressed, as the user
// would press it, when the program rests at its main loop; 0 when it does not.
EMSCRIPTEN_KEEPALIVE int web_paste()
{
    if (pasting.held || !resting())
        return 0;
    mousedriver::hostmove(pastex, pastey);
    mousedriver::hostbuttons(1);
    pasting = {.held = true, .from = mousedriver::heldpolls()};
    count++;
    return 1;
}

}  // extern "C"

namespace input {

void drivercall()
{
    calls++;
    if (session::rests() != rested) {
        rested = session::rests();
        restedat = calls;
    }
    pastedone();
    if (pasting.held)
        return;
    if (clicks.keeping()) {
        buttons = clicks.letgo(mousedriver::heldpolls(), std::uint64_t(emscripten_get_now()));
        mousedriver::hostbuttons(buttons);
        if (!clicks.keeping())
            count++;  // the release reaches the program at once
    }
    if (++since < apart || pending.empty())
        return;
    apply(pending.front());
    pending.pop_front();
}

bool nextkey(int& byte)
{
    return buffer.take(byte);
}

unsigned long arrivals()
{
    return count;
}

}  // namespace input
