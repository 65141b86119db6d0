// Inv.Col, H.flip, V.flip and Change on a patterned screen: the ranges each
// one covers, the pairs it exchanges, the same screen as the passes pixel by
// pixel, and one press making one transform.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/loop.h"
#include "core/state.h"
#include "imagefile/transforms.h"
#include "imagefile/vectorrows.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/support/support.h"

namespace {

using picture = std::vector<std::uint8_t>;

int at(const picture& p, int x, int y)
{
    return p[y * vga::width + x];
}

bool oncanvas(int x, int y)
{
    return x >= 100 && x <= 635 && y >= 50 && y <= 450;
}

// Different in every direction, so a mirror, a shifted range or a pair
// exchanged twice shows at once.
int pattern(int x, int y)
{
    return (x + 3 * y + (x * y >> 4)) & 15;
}

void paintscreen(const std::function<int(int, int)>& colour)
{
    for (int y = 0; y < vga::height; y++)
        for (int x = 0; x < vga::width; x++)
            putpixel(x, y, colour(x, y));
}

// Every pixel of the screen against what it should hold, given the picture before.
void expectscreen(const std::function<int(int, int)>& expected)
{
    picture after = testing_support::screen();
    int wrong = 0;
    for (int y = 0; y < vga::height; y++)
        for (int x = 0; x < vga::width; x++)
            if (at(after, x, y) != expected(x, y) && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << at(after, x, y) << ", expected " << expected(x, y);
    EXPECT_EQ(wrong, 0);
}

class Transforms : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetprogram();
        paintscreen(pattern);
        before = testing_support::screen();
    }
    picture before;
};

TEST_F(Transforms, InvertTurnsEveryCanvasColourIntoItsPartner)
{
    tavrin::invertcolors();
    expectscreen([&](int x, int y) {
        return oncanvas(x, y) ? 15 - at(before, x, y) : at(before, x, y);
    });
}

TEST_F(Transforms, InvertingTheWhiteCanvasBlackensItEdgesIncluded)
{
    for (int y = 50; y <= 450; y++)
        for (int x = 100; x <= 635; x++)
            putpixel(x, y, 15);
    tavrin::invertcolors();
    expectscreen([&](int x, int y) { return oncanvas(x, y) ? 0 : at(before, x, y); });
}

TEST_F(Transforms, HorizontalMirrorMovesColumns101To634Only)
{
    tavrin::fliphorizontal();
    expectscreen([&](int x, int y) {
        bool moved = x >= 101 && x <= 634 && y >= 50 && y <= 450;
        return moved ? at(before, 735 - x, y) : at(before, x, y);
    });
    picture after = testing_support::screen();
    for (int y : {50, 250, 450}) {
        EXPECT_EQ(at(after, 634, y), at(before, 101, y));
        EXPECT_EQ(at(after, 368, y), at(before, 367, y));
        EXPECT_EQ(at(after, 367, y), at(before, 368, y));
        EXPECT_EQ(at(after, 100, y), at(before, 100, y));
        EXPECT_EQ(at(after, 635, y), at(before, 635, y));
    }
}

TEST_F(Transforms, VerticalMirrorSwapsRows50And450AndKeepsRow250)
{
    tavrin::flipvertical();
    expectscreen([&](int x, int y) { return oncanvas(x, y) ? at(before, x, 500 - y) : at(before, x, y); });
    picture after = testing_support::screen();
    for (int x : {100, 367, 635}) {
        EXPECT_EQ(at(after, x, 50), at(before, x, 450));
        EXPECT_EQ(at(after, x, 450), at(before, x, 50));
        EXPECT_EQ(at(after, x, 250), at(before, x, 250));
    }
}

TEST_F(Transforms, EachTransformTwiceRestoresTheScreen)
{
    for (void (*transform)() : {tavrin::invertcolors, tavrin::fliphorizontal, tavrin::flipvertical}) {
        transform();
        EXPECT_NE(testing_support::screen(), before);
        transform();
        EXPECT_EQ(testing_support::screen(), before);
    }
}

TEST_F(Transforms, ChangeReplacesTheColourAllOverTheCanvasEdgesIncluded)
{
    for (auto [cx, cy] : {std::pair{100, 50}, {635, 50}, {100, 450}, {635, 450}, {300, 200}})
        putpixel(cx, cy, 3);
    before = testing_support::screen();
    tavrin::icolor = 9;
    tavrin::changer(3);
    expectscreen([&](int x, int y) {
        int c = at(before, x, y);
        return oncanvas(x, y) && c == 3 ? 9 : c;
    });
}

TEST_F(Transforms, ChangeToTheCurrentColourChangesNothing)
{
    tavrin::icolor = 3;
    tavrin::changer(3);
    EXPECT_EQ(testing_support::screen(), before);
}

// The transforms as the program first made them, column by column through
// getpixel and putpixel: the row passes must leave the same screen.
void pixelinvert()
{
    for (int x = 100; x <= 635; x++)
        for (int y = 50; y <= 450; y++)
            putpixel(x, y, 15 - getpixel(x, y));
}

void pixelhflip()
{
    for (int k = 0; k <= 266; k++)
        for (int y = 50; y <= 450; y++) {
            int left = getpixel(101 + k, y), right = getpixel(634 - k, y);
            putpixel(101 + k, y, right);
            putpixel(634 - k, y, left);
        }
}

void pixelvflip()
{
    for (int k = 0; k <= 200; k++)
        for (int x = 100; x <= 635; x++) {
            int top = getpixel(x, 50 + k), bottom = getpixel(x, 450 - k);
            putpixel(x, 50 + k, bottom);
            putpixel(x, 450 - k, top);
        }
}

void pixelchange(int col)
{
    for (int x = 100; x <= 635; x++)
        for (int y = 50; y <= 450; y++)
            if (getpixel(x, y) == col)
                putpixel(x, y, tavrin::icolor);
}

// Every colour in every position, unrelated from pixel to pixel.
int noise(int x, int y)
{
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    return int((h ^ h >> 13) * 2654435761u >> 28);
}

// In every register width the processor has.
TEST_F(Transforms, RowPassesLeaveWhatThePixelByPixelPassesLeft)
{
    struct change {
        int col;
        std::uint16_t icolor;
    };
    // Colours on the canvas and not, the current colour itself, and a current
    // colour above 15, which putpixel cuts to its low four bits.
    const change changes[] = {{0, 15}, {7, 8}, {15, 0}, {5, 5}, {16, 3}, {-1, 3}, {3, 25}};
    const tavrin::registers widest = tavrin::rowregisters();
    for (tavrin::registers r : {tavrin::registers::byte, tavrin::registers::sse2, tavrin::registers::avx2}) {
        if (!tavrin::userowregisters(r))
            continue;
        for (int (*picture)(int, int) : {pattern, noise}) {
            auto expectsame = [&](const std::string& what, const std::function<void()>& rows,
                                  const std::function<void()>& pixels) {
                paintscreen(picture);
                pixels();
                const auto want = testing_support::screen();
                paintscreen(picture);
                rows();
                EXPECT_EQ(testing_support::screen(), want) << what << " in registers " << int(r);
            };
            expectsame("Inv.Col", tavrin::invertcolors, pixelinvert);
            expectsame("H.flip", tavrin::fliphorizontal, pixelhflip);
            expectsame("V.flip", tavrin::flipvertical, pixelvflip);
            for (const change& c : changes) {
                tavrin::icolor = c.icolor;
                expectsame("Change " + std::to_string(c.col) + " to " + std::to_string(c.icolor),
                           [&] { tavrin::changer(c.col); }, [&] { pixelchange(c.col); });
            }
        }
    }
    tavrin::userowregisters(widest);
}

// The Inv.Col button held for a short or a long press: the command returns
// only once the button is up, so the loop never sees the same press twice.
TEST(TransformButton, OnePressInvertsOnceHoweverLongItIsHeld)
{
    for (int held : {20, 2000}) {
        SCOPED_TRACE(held);
        testing_support::resetprogram();
        paintscreen(pattern);
        picture before = testing_support::screen();
        replay::begin("move 50 200\ndown\nwait " + std::to_string(held) + "\nup");
        tavrin::search(tavrin::id::invert);
        EXPECT_EQ(tavrin::button, 0);
        EXPECT_GE(replay::now(), held);
        picture after = testing_support::screen();
        for (int y : {50, 250, 450})
            for (int x : {100, 367, 635})
                EXPECT_EQ(at(after, x, y), 15 - at(before, x, y)) << x << "," << y;
    }
}

}  // namespace
