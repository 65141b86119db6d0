// The page's picture, composed on the program's thread just before the
// browser has its turn, so the screen is never read while it is being drawn.
#include "frontends/page/display.h"

#include <cstdint>
#include <cstring>

#include "frontends/kit/pointer.h"
#include "frontends/page/page.h"
#include "machine/mousedriver.h"
#include "machine/palette.h"

namespace display {

namespace {

using pointer::look;
using pointer::screenful;

const handover::snapshot* current = nullptr;  // the snapshot last taken
bool fresh = false;        // taken since the last show
bool first = true;         // nothing handed to the page yet
look last;
screenful shown;           // what the page shows: the picture with the pointer over it
screenful next;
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

void take(const handover::snapshot& s)
{
    current = &s;
    fresh = true;
}

void show()
{
    look now;
    now.graphics = current && current->graphics;
    if (now.graphics && current->pointer) {
        now.pointer = true;
        mousedriver::position(now.x, now.y);
    }
    if (!first && !fresh && now == last)
        return;
    fresh = false;
    last = now;
    pointer::compose(next, current ? &current->pixels : nullptr, now);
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

}  // namespace display
