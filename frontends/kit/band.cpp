// Finding the moment the rubber band stands whole on the screen. Program
// thread only, like the graphics library.
#include "frontends/kit/band.h"

#include "machine/graphicsstate.h"
#include "machine/xorlines.h"

namespace band {

namespace {

struct stroke {
    int x1, y1, x2, y2, colour;
    bool operator==(const stroke&) const = default;
};

void (*watcher)() = nullptr;
bool begun = false;  // an exclusive-or line was drawn since the last driver call
bool told = false;   // the watcher heard of this drawing
stroke first{};      // the first of them

// An exclusive-or line is about to be drawn, in screen pixels.
void line(int x1, int y1, int x2, int y2, int colour)
{
    stroke s{x1, y1, x2, y2, colour};
    if (!begun) {
        begun = true;
        first = s;
        return;
    }
    if (s == first && !told) {
        told = true;
        watcher();
    }
}

}  // namespace

void watch(void (*whole)())
{
    watcher = whole;
    vga::watchxorlines(whole ? line : nullptr);
}

void poll()
{
    begun = false;
    told = false;
}

bool drawing()
{
    return vga::pen.exclusive;
}

}  // namespace band
