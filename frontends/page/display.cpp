// The page's picture, composed on the program's thread just before the
// browser has its turn, so the screen is never read while it is being drawn;
// the pointer at the size the page asks for and the magnifier when it is on.
#include "frontends/page/display.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>

#include "frontends/kit/pointer.h"
#include "frontends/page/page.h"
#include "frontends/page/spoken.h"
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
int pointersize = 1;       // as the page asks
int zoom = 0;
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
    now.pointer = now.graphics && current->pointer;
    now.size = pointersize;
    now.zoom = zoom;
    if (now.pointer || now.zoom)
        mousedriver::position(now.x, now.y);
    if (!first && !fresh && now == last)
        return;
    if (fresh && current)
        spoken::shown(*current);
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

// How the page wants the pointer shown: its size, 1 to 3, and the magnifier's zoom, 0 for none.
extern "C" EMSCRIPTEN_KEEPALIVE void web_looks(int size, int magnify)
{
    display::pointersize = size >= 1 && size <= pointer::sizes ? size : 1;
    display::zoom = magnify;
}
