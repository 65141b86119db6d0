// The pointer's keys: which keys are the pointer's at the moment they come,
// and what each does.
#include "frontends/kit/keypointer.h"

#include "machine/keyboard.h"
#include "machine/mousedriver.h"

bool keypointer::pressed(key k, bool shift, bool repeat, effect& e)
{
    e = {};
    if (k == key::other)
        return false;
    if (k == key::space && held)  // the host's repeats of the Space that holds the button
        return true;
    if (keyboard::reading())
        return false;
    const int distance = shift ? bigstep : step;
    switch (k) {
    case key::left: e.dx = -distance; break;
    case key::right: e.dx = distance; break;
    case key::up: e.dy = -distance; break;
    case key::down: e.dy = distance; break;
    case key::space:  // a repeat began while the program read keys: no press of its own
        if (!repeat) {
            held = true;
            e.press = leftbutton;
        }
        break;
    case key::enter:
        if (!repeat)
            e.press = e.release = leftbutton;
        break;
    case key::other: break;
    }
    return true;
}

void keypointer::released(key k, effect& e)
{
    e = {};
    if (k == key::space && held) {
        held = false;
        e.release = leftbutton;
    }
}

void keypointer::move(const effect& e, int& x, int& y)
{
    mousedriver::position(x, y);
    if (e.dx == 0 && e.dy == 0)
        return;
    mousedriver::hostmove(x + e.dx, y + e.dy);
    mousedriver::position(x, y);
}
