// The keyboard buffer: keystrokes in, getch's bytes out.
#include "frontends/kit/keybuffer.h"

bool keybuffer::put(const keystroke& key)
{
    if (key.length == 0 || strokes.size() >= room)
        return false;
    strokes.push_back(key);
    return true;
}

bool keybuffer::take(int& byte)
{
    if (second >= 0) {
        byte = second;
        second = -1;
        return true;
    }
    if (strokes.empty())
        return false;
    // The keystroke leaves strokes whole, its scan code waiting in second: its place is free for
    // put before getch has both bytes, and nothing comes between them.
    keystroke key = strokes.front();
    strokes.pop_front();
    byte = key.bytes[0];
    if (key.length == 2)
        second = key.bytes[1];
    return true;
}
