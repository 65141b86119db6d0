// The rest point compares the canvas with its copy only in the rows the
// graphics library marked as written: every way of writing the screen marks
// the rows it writes, at the canvas's first row as at its last, so that each
// change is one step, undone exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "aids/seam.h"
#include "aids/session.h"
#include "aids/sessionprobe.h"
#include "machine/graphics.h"
#include "machine/mousedriver.h"
#include "tests/support/support.h"

namespace {

using pixels = std::vector<std::uint8_t>;

pixels canvasnow()
{
    pixels out;
    for (int y = canvas::top; y <= canvas::bottom; y++)
        out.insert(out.end(), &vga::screen[y][canvas::left], &vga::screen[y][canvas::right] + 1);
    return out;
}

// A press as the program's loop sees it: a poll finds the button held, the
// rest point after it is the press's, the one after that a proper rest.
void pressed()
{
    REGS r{};
    r.x.ax = 3;
    mousedriver::hostbuttons(1);
    int86(0x33, &r, &r);
    mousedriver::hostbuttons(0);
    restpoint("rest.dat");
}

TEST(RestPoint, EveryWayOfWritingTheScreenIsOneStepAtTheCanvasFirstAndLastRow)
{
    struct way {
        const char* name;
        std::function<void(int y)> write;  // something at (203, y) of the screen, in the canvas
    };
    const std::uint8_t image[4 + 8 * 1] = {8, 0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<way> ways = {
        {"putpixel", [](int y) { putpixel(203, y, 4); }},
        {"line", [](int y) { setcolor(4), line(200, y, 207, y); }},
        {"bar", [](int y) { setfillstyle(1, 4), bar(200, y, 207, y); }},
        {"putimage", [&](int y) { putimage(200, y, image, 0); }},
        {"ellipse", [](int y) { setcolor(4), ellipse(203, y == canvas::top ? y + 1 : y - 1, 0, 360, 3, 1); }},  // its top or bottom
        {"fillellipse", [](int y) { setcolor(4), setfillstyle(1, 4), fillellipse(203, y, 3, 1); }},
        {"bitmap text", [](int y) { setcolor(4), settextstyle(0, 0, 1), outtextxy(200, y - 7, "\xDB"); }},
        {"screenrow", [](int y) { screenrow(y)[203] = 4; }},
    };
    for (const int y : {canvas::top, canvas::bottom}) {
        for (const way& w : ways) {
            testing_support::resetprogram();
            session::reset();
            setviewport(0, 0, vga::width - 1, vga::height - 1, 1);
            std::memset(vga::screen, 15, sizeof vga::screen);
            restpoint("rest.dat");  // the first rest: the canvas as it starts
            const pixels before = canvasnow();
            pressed();
            w.write(y);
            ASSERT_NE(vga::screen[y][203], 15) << w.name << " wrote nothing at row " << y;
            restpoint("rest.dat");
            EXPECT_EQ(session::steps().undoable(), 1u) << w.name << " at row " << y;
            session::ask(session::undo);
            restpoint("rest.dat");
            EXPECT_EQ(canvasnow(), before) << w.name << " at row " << y << " is not undone";
        }
    }
}

}  // namespace
