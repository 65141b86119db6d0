// Input from the page: the pointer and buttons go to the mouse driver at
// once, keys into a keyboard buffer that holds 15 strokes as a PC's does.
// The page calls these exports between two of the program's turns.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <deque>

#include "platform/frontend.h"
#include "platform/opening.h"
#include "platform/session.h"
#include "platform/web/page.h"

namespace {

struct stroke {
    int length;
    std::uint8_t bytes[2];
};

constexpr std::size_t buffersize = 15;

std::deque<stroke> buffer;
int second = -1;         // the scan code still to come after a 0
int buttons = 0;
bool news = false;       // input since the program last asked

}  // namespace

extern "C" {

// The pointer at (x, y) in screen pixels; outside the screen the driver clamps it.
EMSCRIPTEN_KEEPALIVE void web_move(int x, int y)
{
    mousedriver::hostmove(x, y);
    news = true;
}

// The buttons held: bit 0 left, bit 1 right, bit 2 middle.
EMSCRIPTEN_KEEPALIVE void web_buttons(int bits)
{
    buttons = bits & 7;
    mousedriver::hostbuttons(buttons);
    news = true;
}

// One key as the keyboard buffer holds it: a byte, or 0 and a scan code.
EMSCRIPTEN_KEEPALIVE void web_key(int first, int scan)
{
    news = true;
    if (buffer.size() >= buffersize)
        return;
    if (first == 0)
        buffer.push_back({2, {0, std::uint8_t(scan)}});
    else
        buffer.push_back({1, {std::uint8_t(first), 0}});
}

// A file the page put into the folder, to be opened at the program's main loop.
EMSCRIPTEN_KEEPALIVE void web_open(const char* name)
{
    opening::post(name);
    news = true;
}

// Undo and redo, as the window's Ctrl+Z and Ctrl+Y: taken at the program's next rest.
EMSCRIPTEN_KEEPALIVE void web_undo()
{
    session::ask(session::undo);
    news = true;
}

EMSCRIPTEN_KEEPALIVE void web_redo()
{
    session::ask(session::redo);
    news = true;
}

}  // extern "C"

namespace input {

bool nextkey(int& byte)
{
    if (second >= 0) {
        byte = second;
        second = -1;
        return true;
    }
    if (buffer.empty())
        return false;
    stroke key = buffer.front();
    buffer.pop_front();
    byte = key.bytes[0];
    if (key.length == 2)
        second = key.bytes[1];
    return true;
}

bool arrived()
{
    bool was = news;
    news = false;
    return was;
}

int held()
{
    return buttons;
}

}  // namespace input
