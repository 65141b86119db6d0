// The shared fixture of the tool tests.
#include "tests/tools/canvas.h"

#include "core/loop.h"
#include "core/state.h"
#include "machine/graphics.h"
#include "machine/mousedriver.h"
#include "frontends/replay/replay.h"
#include "tests/support/support.h"

namespace tooltest {

// Puts the screen and the shared tool state into a known condition, runs the remembered tool
// through the dispatch call the event loop uses, and judges it by comparing screens. A test calls
// canvas first, keeps a shot, runs a press under a script and then asks which pixels differ.
// Pictures are flat and row by row, so pixel (x, y) sits at y * width + x.
void canvas(int tool, int paper, int colour)
{
    // The reset has to come before the drawing and the assignments, since it enters graphics mode
    // afresh and puts fnc and icolor back.
    testing_support::resetprogram();
    setfillstyle(1, around);
    bar(0, 0, 639, 479);
    setfillstyle(1, paper);
    bar(100, 50, 635, 450);
    tavrin::fnc = std::int16_t(tool);
    tavrin::icolor = std::uint16_t(colour);
}

void press(const std::string& script)
{
    replay::begin(script);
    tavrin::m.showmouseptr();
    tavrin::search(tavrin::id::canvas);
}

void pressfor(const std::string& script, double ms)
{
    replay::begin(script);
    tavrin::m.showmouseptr();
    while (replay::now() < ms)
        tavrin::search(tavrin::id::canvas);
}

picture shot()
{
    return testing_support::screen();
}

std::vector<point> changes(const picture& before)
{
    std::vector<point> found;
    for (int y = 0; y < vga::height; y++)
        for (int x = 0; x < vga::width; x++)
            if (vga::screen[y][x] != before[std::size_t(y * vga::width + x)])
                found.push_back({x, y});
    return found;
}

::testing::AssertionResult same(const picture& got, const picture& want)
{
    int differ = 0;
    std::size_t first = 0;
    // Counting down leaves first at the lowest differing index; 1283, for example, reads back as
    // (3, 2) on a 640 wide screen. want must be at least as long as got.
    for (std::size_t i = got.size(); i-- > 0;)
        if (got[i] != want[i]) {
            differ++;
            first = i;
        }
    if (differ == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differ << " pixels differ, the first at (" << first % vga::width << ", " << first / vga::width
           << "): " << int(got[first]) << " instead of " << int(want[first]);
}

bool offcanvas(int x, int y)
{
    return x < 100 || x > 635 || y < 50 || y > 450;
}

::testing::AssertionResult untouchedoff(const picture& before)
{
    for (point p : changes(before))
        if (offcanvas(p.x, p.y))
            return ::testing::AssertionFailure() << "pixel (" << p.x << ", " << p.y << ") off the canvas changed";
    return ::testing::AssertionSuccess();
}

void expectreleased()
{
    EXPECT_TRUE(mousedriver::shown());
    int x, y;
    // Two opposite corners are enough, as a confinement left to a smaller rectangle would keep the
    // pointer from at least one.
    mousedriver::hostmove(0, 0);
    mousedriver::position(x, y);
    EXPECT_EQ(point(x, y), point(0, 0));
    mousedriver::hostmove(639, 479);
    mousedriver::position(x, y);
    EXPECT_EQ(point(x, y), point(639, 479));
}

}  // namespace tooltest
