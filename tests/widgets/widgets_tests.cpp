// Check box, progress bar and marquee on the headless screen, over a
// background they never use, so every pixel they touch shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "addons/addons.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;

void background()
{
    setfillstyle(1, 5);
    bar(0, 0, 639, 479);
}

// The colours of row y from x1 to x2 as hexadecimal digits.
std::string row(int y, int x1, int x2)
{
    std::string s;
    for (int x = x1; x <= x2; x++)
        s += "0123456789ABCDEF"[getpixel(x, y)];
    return s;
}

// The colour that the current fill style paints.
int fillcolour()
{
    bar(600, 470, 600, 470);
    return getpixel(600, 470);
}

TEST(CheckBox, OnlyStatusOneTicks)
{
    for (int status : {1, 0, 2, -1}) {
        SCOPED_TRACE(status);
        resetprogram();
        background();
        tavrin::checkbox(100, 100, status);
        const std::string tick = status == 1 ? "00000" : "FFFFF";
        EXPECT_EQ(row(100, 99, 109), "500000000F5");
        EXPECT_EQ(row(101, 99, 109), "50FFFFFFFF5");
        for (int y = 102; y <= 108; y++)
            EXPECT_EQ(row(y, 99, 109), "50F" + tick + "FF5") << "row " << y;
        EXPECT_EQ(row(109, 99, 109), "50FFFFFFFF5");
        EXPECT_EQ(row(110, 99, 109), "5FFFFFFFFF5");
        EXPECT_EQ(row(111, 99, 109), "55555555555");
        EXPECT_EQ(getcolor(), 15);
        EXPECT_EQ(fillcolour(), status == 1 ? 0 : 15);
    }
}

TEST(ProgressBar, WholeBarAndGreenUpdates)
{
    resetprogram();
    background();
    auto middle = [](int green) {  // row 105 from x 99 to 155: frame, grey, green, grey, background, frame
        return "507" + std::string(std::size_t(green), '2') + std::string(std::size_t(49 - green), '7') + "555F5";
    };

    tavrin::progressbar(100, 100, 60, 0);
    EXPECT_EQ(row(105, 99, 155), middle(29));
    EXPECT_EQ(row(100, 99, 155), "5" + std::string(54, '0') + "F5");
    EXPECT_EQ(row(101, 99, 155), "507" + std::string(49, '7') + "555F5");
    EXPECT_EQ(row(110, 99, 155), "5" + std::string(55, 'F') + "5");
    EXPECT_EQ(getcolor(), 15);
    EXPECT_EQ(fillcolour(), 2);

    tavrin::progressbar(100, 100, 20, 1);  // a lower level leaves the old green
    EXPECT_EQ(row(105, 99, 155), middle(29));

    setcolor(9);
    tavrin::progressbar(100, 100, 100, 1);  // full: to the grey field's right end
    EXPECT_EQ(row(105, 99, 155), middle(49));
    EXPECT_EQ(row(101, 99, 155), "507" + std::string(49, '7') + "555F5");
    EXPECT_EQ(getcolor(), 9);

    tavrin::progressbar(100, 100, 20, 0);  // the whole bar again
    EXPECT_EQ(row(105, 99, 155), middle(9));

    const auto drawn = screen();
    setcolor(9);
    setfillstyle(1, 11);
    tavrin::progressbar(100, 100, 80, 2);
    EXPECT_TRUE(screen() == drawn);
    EXPECT_EQ(getcolor(), 9);
    EXPECT_EQ(fillcolour(), 11);
}

// An asymmetric pattern under the marquee, so a strip put back one pixel off shows.
void pattern()
{
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            putpixel(x, y, (x * 7 + y * 3 + x / 5) % 16);
}

struct marqueecase {
    const char* what;
    const char* text;
    int font, size, x1, y1, x2;
};

TEST(Marquee, LeavesTheScreenAsItFoundItAfterItsRun)
{
    const marqueecase cases[] = {
        {"small style", "Tavrin", 2, 4, 100, 200, 300},
        {"one step", "Tavrin", 2, 4, 300, 200, 300},
        {"tall and long", "a marquee in a large gothic font", 4, 6, 20, 300, 200},
        {"bitmap font at the left edge", "Tavrin 3.1", 0, 1, 0, 10, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetprogram();
        pattern();
        settextstyle(c.font, 0, c.size);
        setcolor(14);
        setfillstyle(1, 11);
        const auto before = screen();
        replay::begin("");
        tavrin::marquee(c.text, c.x1, c.y1, c.x2, 1);
        EXPECT_TRUE(screen() == before);
        EXPECT_GE(replay::now(), 20.0 * (c.x2 - c.x1 + 1));
        EXPECT_EQ(getcolor(), 14);
        EXPECT_EQ(fillcolour(), 11);
    }
}

// Halfway through its run the text stands at the column it has reached, in
// the current colour, and only on its strip; dir does not change its way.
TEST(Marquee, MovesRightToLeftWhateverDir)
{
    for (int dir : {0, 1, -1}) {
        SCOPED_TRACE(dir);
        tempdir here;
        resetprogram();
        pattern();
        settextstyle(2, 0, 4);
        setcolor(14);
        const auto before = screen();
        const int w = textwidth("Tavrin"), h = textheight("\xB2");
        replay::begin("wait 2010\nshot half.png\n");
        tavrin::marquee("Tavrin", 100, 200, 300, dir);
        std::vector<std::uint8_t> half;
        int width = 0, height = 0;
        ASSERT_TRUE(readpng("half.png", half, width, height));
        int changed = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                const std::size_t i = std::size_t(y) * 640 + std::size_t(x);
                if (half[i] == before[i])
                    continue;
                changed++;
                ASSERT_EQ(half[i], 14) << x << "," << y;
                ASSERT_TRUE(x >= 199 && x <= 200 + w && y >= 200 && y <= 200 + h + 10) << x << "," << y;
            }
        EXPECT_GT(changed, 10);
    }
}

TEST(Marquee, ReversedEndsDrawNothing)
{
    resetprogram();
    pattern();
    const auto before = screen();
    replay::begin("");
    tavrin::marquee("Tavrin", 300, 200, 299, 0);
    EXPECT_TRUE(screen() == before);
    EXPECT_LT(replay::now(), 20.0);
}

}  // namespace
