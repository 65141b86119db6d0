// Input from the page: the pointer and buttons go to the mouse driver in
// the order they came, keys into a keyboard buffer that holds 15 strokes as
// a PC's does. The page calls these exports between two of the program's
// turns, and hands over every position the browser coalesced into one
// event: they reach the driver a few driver calls apart, so that a quick
// stroke is drawn through each of them, as in the window. A click let go
// before the program saw it is kept held until it has (frontends/kit/presses.h).
// While a recording plays, the page's input is let go by.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <deque>

#include "aids/opening.h"
#include "aids/recording.h"
#include "aids/session.h"
#include "frontends/kit/frontend.h"
#include "frontends/kit/keybuffer.h"
#include "frontends/kit/presses.h"
#include "frontends/page/page.h"

namespace {

struct change {
    bool move;           // a position, else the buttons held
    int x, y, buttons;
};

constexpr int apart = 8;              // driver calls between two changes: every polling loop sees each
constexpr std::size_t longest = 256;  // changes waiting at most; beyond, positions are taken at once

keybuffer buffer;
std::deque<change> pending;
int since = apart;       // driver calls since the last change reached the driver
int buttons = 0;         // held, as the driver has them
int hostheld = 0;        // held, as the page has handed them to the driver
presses clicks;          // short clicks kept until the program has seen them
int wanted = 0;          // held, as the page last said
unsigned long count = 0; // inputs that reached the program so far

void apply(const change& c)
{
    if (c.move) {
        mousedriver::hostmove(c.x, c.y);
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
    if (pending.empty() && since >= apart)
        apply(c);
    else if (pending.size() < longest)
        pending.push_back(c);
    else
        apply(c);
}

}  // namespace

extern "C" {

// The pointer at (x, y) in screen pixels; outside the screen the driver clamps it.
EMSCRIPTEN_KEEPALIVE void web_move(int x, int y)
{
    if (recording::playing())  // the recording played is the program's input until it ends
        return;
    arrive({.move = true, .x = x, .y = y, .buttons = 0});
}

// The buttons held: bit 0 left, bit 1 right, bit 2 middle.
EMSCRIPTEN_KEEPALIVE void web_buttons(int bits)
{
    if (recording::playing())
        return;
    if ((bits & 7) == wanted)
        return;
    wanted = bits & 7;
    arrive({.move = false, .x = 0, .y = 0, .buttons = wanted});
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

}  // extern "C"

namespace input {

void drivercall()
{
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
