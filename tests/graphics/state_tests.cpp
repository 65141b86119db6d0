// The graphics library's settings: defaults after initgraph, colours by their
// low four bits, fill styles, the viewport's origin and clipping, errors;
// and the mark every drawing call leaves for the front ends.
#include <gtest/gtest.h>

#include <vector>

#include "tests/graphics/screen.h"

namespace graphics_test {
namespace {

using State = fresh;

TEST_F(State, InitgraphClearsTheScreenAndRestoresEveryDefault)
{
    setcolor(3);
    setfillstyle(1, 4);
    setlinestyle(0, 1, 3);
    setwritemode(1);
    setviewport(100, 50, 635, 450, 1);
    settextstyle(0, 0, 3);
    pattern();

    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");

    EXPECT_EQ(drawn(), std::set<point>{});
    EXPECT_EQ(getcolor(), 15);
    EXPECT_EQ(textheight("A"), 8);
    EXPECT_EQ(textwidth("AB"), 16);
    bar(0, 0, 1, 1);  // solid in 15, no viewport offset
    EXPECT_EQ(pixels(15), rectangle(0, 0, 1, 1));
    line(0, 479, 639, 479);  // the whole screen clips nothing
    line(0, 479, 639, 479);  // copy mode: drawn twice, still there
    line(10, 5, 20, 5);      // one pixel thick
    EXPECT_EQ(pixels(15).size(), 4u + 640u + 11u);
}

TEST_F(State, ColoursKeepTheirLowFourBits)
{
    const int cases[][2] = {{0x1F, 15}, {0x23, 3}, {16, 0}, {-1, 15}, {7, 7}};
    for (auto [given, kept] : cases) {
        setcolor(given);
        EXPECT_EQ(getcolor(), kept) << given;
        putpixel(5, 5, given);
        EXPECT_EQ(getpixel(5, 5), kept) << given;
        setfillstyle(1, given);
        bar(7, 7, 8, 8);
        EXPECT_EQ(getpixel(8, 8), kept) << given;
    }
}

TEST_F(State, EmptyFillPatternFillsInBlack)
{
    pattern();
    setfillstyle(0, 12);
    bar(10, 10, 12, 12);
    EXPECT_EQ(pixels(0).count({11, 11}), 1u);
    EXPECT_EQ(getpixel(12, 12), 0);
    setfillstyle(1, 12);
    bar(10, 10, 12, 12);
    EXPECT_EQ(getpixel(12, 12), 12);
}

TEST_F(State, ViewportMovesTheOriginAndClipsDrawing)
{
    setviewport(100, 50, 635, 450, 1);
    putpixel(0, 0, 4);
    EXPECT_EQ(vga::screen[50][100], 4);
    EXPECT_EQ(getpixel(0, 0), 4);
    putpixel(-1, 0, 5);    // left of the viewport
    putpixel(0, -1, 5);    // above it
    putpixel(535, 400, 6); // its bottom-right corner
    putpixel(536, 400, 5); // right of it
    putpixel(535, 401, 5); // below it
    EXPECT_EQ(pixels(5), std::set<point>{});
    EXPECT_EQ(vga::screen[450][635], 6);

    vga::screen[40][90] = 9;
    EXPECT_EQ(getpixel(-10, -10), 9) << "reading is relative but not clipped";
    EXPECT_EQ(getpixel(-200, 0), 0) << "off the screen";

    setcolor(2);
    line(-50, 10, 600, 10);
    EXPECT_EQ(pixels(2), rectangle(100, 60, 635, 60));
    setfillstyle(1, 3);
    bar(-20, 390, 1000, 1000);
    EXPECT_EQ(pixels(3), rectangle(100, 440, 635, 450));

    setviewport(0, 0, 639, 479, 1);
    putpixel(0, 0, 7);
    EXPECT_EQ(vga::screen[0][0], 7);
}

TEST_F(State, ViewportWithoutClippingOnlyMovesTheOrigin)
{
    setviewport(100, 50, 200, 100, 0);
    putpixel(-100, -50, 4);
    putpixel(539, 429, 5);
    EXPECT_EQ(vga::screen[0][0], 4);
    EXPECT_EQ(vga::screen[479][639], 5);
    putpixel(540, 0, 6);  // still clipped at the screen's edge
    EXPECT_EQ(pixels(6), std::set<point>{});
}

TEST_F(State, RefusedSettingsLeaveTheOldOnesAndReportAnError)
{
    setviewport(10, 10, 5, 20, 1);   // reversed
    EXPECT_LT(graphresult(), 0);
    EXPECT_EQ(graphresult(), 0) << "the error is cleared once read";
    setviewport(0, 0, 640, 479, 1);  // past the screen
    EXPECT_LT(graphresult(), 0);
    putpixel(0, 0, 4);
    EXPECT_EQ(vga::screen[0][0], 4);

    setlinestyle(0, 1, 2);
    EXPECT_LT(graphresult(), 0);
    line(10, 10, 20, 10);
    EXPECT_EQ(pixels(15).size(), 11u) << "still one pixel thick";
}

// A front end compares the screen with what it showed only when a call may
// have drawn since: every call that writes video memory says so, and none
// that only reads it does.
TEST_F(State, EveryDrawingCallMarksVideoMemoryDrawn)
{
    static std::vector<std::uint8_t> image(imagesize(0, 0, 3, 3));
    struct {
        const char* what;
        void (*call)();
    } drawing[] = {
        {"putpixel", [] { putpixel(5, 5, 3); }},
        {"line", [] { line(0, 0, 10, 3); }},
        {"line by exclusive-or", [] { setwritemode(1); line(0, 0, 10, 3); setwritemode(0); }},
        {"thick line", [] { setlinestyle(0, 1, 3); line(0, 0, 10, 3); setlinestyle(0, 1, 1); }},
        {"bar", [] { bar(1, 1, 4, 4); }},
        {"ellipse", [] { ellipse(50, 50, 0, 360, 10, 5); }},
        {"arc", [] { ellipse(50, 50, 0, 90, 10, 5); }},
        {"fillellipse", [] { fillellipse(50, 50, 10, 5); }},
        {"8x8 text", [] { outtextxy(10, 10, "A"); }},
        {"8x8 text at size 2", [] { settextstyle(0, 0, 2); outtextxy(10, 10, "A"); }},
        {"stroked text", [] { settextstyle(2, 0, 4); outtextxy(10, 10, "A"); }},
        {"putimage", [] { putimage(20, 20, image.data(), 0); }},
        {"putimage by exclusive-or", [] { putimage(20, 20, image.data(), 1); }},
        {"a row handed out", [] { screenrow(7)[3] = 9; }},
        {"initgraph", [] { int driver = 9, mode = 2; initgraph(&driver, &mode, ""); }},
    };
    getimage(0, 0, 3, 3, image.data());
    for (const auto& d : drawing) {
        vga::drawn = false;
        d.call();
        EXPECT_TRUE(vga::drawn) << d.what;
    }
    vga::drawn = false;
    getpixel(3, 3);
    getimage(0, 0, 3, 3, image.data());
    textwidth("AB");
    setviewport(10, 10, 20, 20, 1);
    EXPECT_FALSE(vga::drawn) << "reading and settings draw nothing";
}

}  // namespace
}  // namespace graphics_test
