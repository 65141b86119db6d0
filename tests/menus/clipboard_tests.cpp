// Cut, Copy and Paste from their tool buttons: the selection whitened, and
// a round trip through the clipboard file, clipped to the canvas.
#include <cstring>
#include <string>

#include "core/loop.h"
#include "editor/menus.h"
#include "tests/menus/menus.h"

namespace menus_test {
namespace {

using testing_support::readfile;
using testing_support::screen;

using Clipboard = withscreen;

void choose(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    const std::int16_t chosen[4] = {x1, y1, x2, y2};
    std::memcpy(tavrin::select, chosen, sizeof chosen);
}

TEST_F(Clipboard, CutBeforeAnySelectionWhitensOnePixel)
{
    setfillstyle(1, 0);
    bar(100, 50, 110, 60);
    auto held = readfile("ccp.dat");
    tavrin::toolset(tavrin::id::cut);
    auto before = screen();
    tavrin::search(tavrin::id::cut);
    auto after = changed(before, screen());
    EXPECT_TRUE(after.contains({101, 51}));
    EXPECT_EQ(getpixel(101, 51), 15);
    for (const point& p : after) {  // besides, only the Cut button's bevel rises
        bool cutbutton = p.first >= 5 && p.first <= 45 && p.second >= 130 && p.second <= 145;
        EXPECT_TRUE(p == point(101, 51) || cutbutton) << p.first << ", " << p.second;
    }
    EXPECT_EQ(getpixel(5, 130), 15);
    EXPECT_EQ(readfile("ccp.dat"), held);
}

// An asymmetric 5×7 "F" in blue on yellow: a mirror or a swap of rows and
// columns shows at once.
constexpr const char* letter[7] = {"#####", "#....", "#....", "####.", "#....", "#....", "#...."};

int letterpixel(int col, int row)
{
    return letter[row][col] == '#' ? 1 : 14;
}

struct target {
    std::int16_t x, y;  // the pasting selection's first corner
};

// Inside the canvas, and at its lower right corner, where columns 632-635
// and rows 446-450 show and the rest is cut off.
constexpr target targets[] = {{300, 300}, {632, 446}, {101, 51}};

// Selections dragged either way: down and right, or up and left from the
// anchor; both copy the same rectangle and paste at its top-left corner.
void choose(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool upleft)
{
    if (upleft)
        choose(x2, y2, x1, y1);
    else
        choose(x1, y1, x2, y2);
}

TEST_F(Clipboard, CopyThenPasteAtTheNewSelection)
{
    for (bool upleft : {false, true})
    for (const target& t : targets) {
        SCOPED_TRACE(std::to_string(t.x) + ", " + std::to_string(t.y) + (upleft ? " dragged up-left" : ""));
        setfillstyle(1, 15);
        bar(100, 50, 635, 450);
        for (int c = 0; c < 5; c++)
            for (int r = 0; r < 7; r++)
                putpixel(200 + c, 200 + r, letterpixel(c, r));
        choose(200, 200, 204, 206, upleft);
        tavrin::search(tavrin::id::copy);
        auto before = screen();
        choose(t.x, t.y, std::int16_t(t.x + 20), std::int16_t(t.y + 30), upleft);
        tavrin::search(tavrin::id::paste);

        std::set<point> expected;
        for (int c = 0; c < 5; c++)
            for (int r = 0; r < 7; r++) {
                int px = t.x + c, py = t.y + r;
                if (px > 635 || py > 450)
                    continue;
                EXPECT_EQ(getpixel(px, py), letterpixel(c, r)) << px << ", " << py;
                if (before[std::size_t(py) * vga::width + px] != letterpixel(c, r))
                    expected.insert({px, py});
            }
        EXPECT_EQ(changed(before, screen()), expected);
    }
}

}  // namespace
}  // namespace menus_test
