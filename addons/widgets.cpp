// Check box, progress bar and marquee, framed by the sunken bevel.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "addons/addons.h"
#include "machine/clock.h"
#include "machine/colours.h"
#include "machine/graphics.h"

namespace tavrin {

void checkbox(int x1, int y1, int status)
{
    setfillstyle(1, white);
    bar(x1, y1, x1 + 8, y1 + 10);
    buttonclick(x1, y1, x1 + 8, y1 + 10);
    if (status == 1) {
        setfillstyle(1, black);
        bar(x1 + 2, y1 + 2, x1 + 6, y1 + 8);
    }
}

void progressbar(int x1, int y1, int status, int display)
{
    if (display != 0 && display != 1)
        return;
    if (display == 0) {
        setfillstyle(1, lightgrey);
        bar(x1, y1, x1 + 50, y1 + 10);
        buttonclick(x1, y1, x1 + 54, y1 + 10);
    }
    setfillstyle(1, green);
    bar(x1 + 2, y1 + 2, x1 + status / 2, y1 + 8);
}

namespace {

struct release {
    void operator()(std::uint8_t* p) const { std::free(p); }
};

}  // namespace

// The text moves one pixel per 20 ms step from x2 to x1, always right to
// left; each step saves the strip it writes over and puts it back, so the
// screen ends as it began. The strip is as wide as the text and as tall as a
// full character cell of the current style, with room below for descenders;
// its buffer is sized for it, and without a buffer nothing is drawn.
void marquee(const char* text, int x1, int y1, int x2, int)
{
    const int w = textwidth(text);
    const int h = textheight("\xB2");
    const std::unique_ptr<std::uint8_t[], release> strip(
        static_cast<std::uint8_t*>(std::malloc(imagesize(x1 - 1, y1, x1 + w - 1, y1 + h + 10))));
    if (!strip)
        return;
    for (int col = x2; col >= x1; col--) {
        getimage(col - 1, y1, col + w - 1, y1 + h + 10, strip.get());
        outtextxy(col, y1, text);
        delay(20);
        putimage(col - 1, y1, strip.get(), 0);
    }
}

}  // namespace tavrin
