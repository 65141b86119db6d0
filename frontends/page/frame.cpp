// The page's picture. It is composed on the program's thread at each of the
// program's turns, so the screen is never read while it is being drawn.
#include "frontends/page/frame.h"

#include <cstdint>
#include <cstring>

#include "frontends/kit/frontend.h"
#include "machine/palette.h"
#include "frontends/kit/pointer.h"
#include "frontends/page/page.h"

namespace frame {

namespace {

using pointer::look;
using indices = pointer::frame;

bool ingraphics = false;
bool first = true;         // nothing handed to the page yet
look last;
indices picture;           // the screen as last looked at
indices shown;             // what the page shows: the picture with the pointer over it
indices next;
std::uint8_t rgba[vga::height][vga::width][4];

void convert(int row)
{
    for (int x = 0; x < vga::width; x++) {
        const vga::rgb& c = vga::palette[next[row][x] & 15];
        std::uint8_t* out = rgba[row][x];
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = 255;
    }
}

}  // namespace

void graphics(bool on)
{
    ingraphics = on;
}

void present()
{
    look now;
    now.graphics = ingraphics;
    bool changed = false;
    if (now.graphics && std::memcmp(picture, vga::screen, sizeof picture) != 0) {
        std::memcpy(picture, vga::screen, sizeof picture);
        changed = true;
    }
    if (now.graphics && mousedriver::shown()) {
        now.pointer = true;
        mousedriver::position(now.x, now.y);
    }
    if (!first && !changed && now == last)
        return;
    last = now;
    pointer::compose(next, &picture, now);
    int top = vga::height, bottom = -1;
    for (int r = 0; r < vga::height; r++) {
        if (!first && std::memcmp(next[r], shown[r], vga::width) == 0)
            continue;
        std::memcpy(shown[r], next[r], vga::width);
        convert(r);
        if (top > r)
            top = r;
        bottom = r;
    }
    first = false;
    if (bottom >= 0)
        tavrin_present(&rgba[0][0][0], top, bottom);
}

}  // namespace frame
