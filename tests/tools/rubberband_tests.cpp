// Line, ellipse, Box and Select driven by scripted drags on the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/tools/canvas.h"

namespace {

using namespace tooltest;

// Drags Line, ellipse, Box and Select over the canvas by script and checks the screen they leave.
// For the shapes, the result is usually kept as a shot, the canvas is set out again and the
// expected figure is drawn directly for comparison. Select must instead leave the screen
// unchanged, so its stored rectangle and its tones are checked. Checks on the pointer, viewport
// and write mode come before any second canvas call, which would reset what they look at.
std::string at(point p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// A press at from, a slow move to to and the release there. A to off the
// canvas is jumped to at once, so it is the first position polled outside.
std::string drag(point from, point to)
{
    std::string move = offcanvas(to.x, to.y) ? "" : " 10";
    return "move " + at(from) + "\ndown\nwait 1\nmove " + at(to) + move + "\nwait 5\nup\nwait 1\n";
}

// Gives a name such as 200x100to301x151, built from letters and digits because test names allow no
// spaces or punctuation.
std::string dragname(point from, point to)
{
    return std::to_string(from.x) + "x" + std::to_string(from.y) + "to" + std::to_string(to.x) + "x" +
           std::to_string(to.y);
}

// Writes straight into the screen, so neither viewport nor write mode affects the reference. The
// corners may come in any order but must lie on the screen, as nothing is clipped here.
void outline(int x1, int y1, int x2, int y2, int c)
{
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); x++)
        vga::screen[y1][x] = vga::screen[y2][x] = std::uint8_t(c);
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y++)
        vga::screen[y][x1] = vga::screen[y][x2] = std::uint8_t(c);
}

// Both edges count: (200, 100) to (301, 151) fills 102 by 52 pixels, and equal corners fill one.
void filled(int x1, int y1, int x2, int y2, int c)
{
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y++)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x++)
            vga::screen[y][x] = std::uint8_t(c);
}

// The write mode is back to copy and the viewport the whole screen.
void expectrestored()
{
    EXPECT_EQ(vga::clip.left, 0);
    EXPECT_EQ(vga::clip.top, 0);
    EXPECT_EQ(vga::clip.x2, 639);
    EXPECT_EQ(vga::clip.y2, 479);
    // The same line goes down twice because in exclusive-or mode the second would cancel the
    // first, while in copy mode colour 1 stays. This marks the screen, so callers take their shot
    // beforehand.
    setcolor(1);
    line(600, 470, 610, 470);
    line(600, 470, 610, 470);
    EXPECT_EQ(vga::screen[470][605], 1);
}

TEST(Line, ClickSetsOnePixel)
{
    canvas(tavrin::id::line);
    picture before = shot();
    press(drag({300, 200}, {300, 200}));
    EXPECT_EQ(changes(before), (std::vector<point>{{300, 200}}));
    // The value matters as well as the place: colour 4 put on paper 15 by exclusive-or would read
    // 11.
    EXPECT_EQ(vga::screen[200][300], 4);
    expectreleased();
    expectrestored();
}

// The band leaves no trace: what stays is the one final line.
TEST(Line, DragLeavesOnlyTheFinalLine)
{
    for (auto [from, to] : {std::pair{point{300, 200}, point{400, 260}}, std::pair{point{500, 400}, point{150, 60}}}) {
        canvas(tavrin::id::line);
        press(drag(from, to));
        picture got = shot();
        canvas(tavrin::id::line);
        setcolor(4);
        // Drawn from the same end as the drag, since the pixels of a sloping line can depend on
        // where it starts.
        line(from.x, from.y, to.x, to.y);
        EXPECT_TRUE(same(got, shot()));
    }
}

// A drag off the canvas ends at the first position outside, with the button
// still down, and the line is cut off at the canvas rectangle.
TEST(Line, DragOffTheCanvasIsCutOffAtIt)
{
    struct cut {
        point to;
        int x1, y1, x2, y2;  // the line that stays
    };
    // Each drag is level or upright, so the remaining line is a one pixel wide rectangle that
    // filled can draw exactly. The drag to (20, 200), for example, keeps x from 100 to 300 on row
    // 200.
    for (cut c : {cut{{20, 200}, 100, 200, 300, 200}, cut{{300, 470}, 300, 200, 300, 450},
                  cut{{639, 200}, 300, 200, 635, 200}, cut{{300, 5}, 300, 50, 300, 200}}) {
        canvas(tavrin::id::line);
        press(drag({300, 200}, c.to));
        // The cut applies to the drawing alone; x and y still hold the position outside.
        EXPECT_EQ(point(tavrin::x, tavrin::y), c.to);
        EXPECT_EQ(tavrin::button, 1);
        picture got = shot();
        canvas(tavrin::id::line);
        filled(c.x1, c.y1, c.x2, c.y2, 4);
        EXPECT_TRUE(same(got, shot())) << c.to.x << ", " << c.to.y;
    }

    // A slanting line from (300, 200) to (20, 100) crosses x = 100 near y = 129. It has to reach
    // that column, which rules out a line cut too short, and mark nothing beyond it.
    canvas(tavrin::id::line);
    picture before = shot();
    press(drag({300, 200}, {20, 100}));
    EXPECT_TRUE(untouchedoff(before));
    EXPECT_EQ(vga::screen[200][300], 4);
    auto drawn = changes(before);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](point p) { return p.x == 100; }));
    expectrestored();
}

// from is where the button goes down and to where it comes up, so a reversed case has its anchor
// at the lower right.
struct boxcase {
    const char* name;
    int fill;
    point from, to;
};

void PrintTo(const boxcase& b, std::ostream* os)
{
    *os << b.name;
}

class Box : public ::testing::TestWithParam<boxcase> {};

// Corners exact whichever way the drag goes, drawn in full even off the canvas.
TEST_P(Box, HasExactCorners)
{
    boxcase b = GetParam();
    canvas(tavrin::id::box);
    // Set after canvas, whose reset would otherwise put fill back to its start-up value.
    tavrin::fill = std::int16_t(b.fill);
    press(drag(b.from, b.to));
    picture got = shot();
    expectreleased();
    expectrestored();

    canvas(tavrin::id::box);
    (b.fill ? filled : outline)(b.from.x, b.from.y, b.to.x, b.to.y, 4);
    EXPECT_TRUE(same(got, shot()));
}

INSTANTIATE_TEST_SUITE_P(Drags, Box,
                         ::testing::Values(boxcase{"forward", 0, {200, 100}, {301, 151}},
                                           boxcase{"reversed", 0, {301, 151}, {200, 100}},
                                           boxcase{"upright", 0, {200, 300}, {260, 220}},
                                           boxcase{"click", 0, {300, 200}, {300, 200}},
                                           boxcase{"offcanvas", 0, {300, 200}, {60, 30}},
                                           boxcase{"filledreversed", 1, {301, 151}, {200, 100}},
                                           boxcase{"filledclick", 1, {300, 200}, {300, 200}},
                                           boxcase{"filledoffcanvas", 1, {600, 400}, {639, 470}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected centre and radii are plain numbers, so the test does not repeat the arithmetic it
// checks.
struct ellipsecase {
    point from, to;
    int cx, cy, rx, ry;
};

void PrintTo(const ellipsecase& e, std::ostream* os)
{
    *os << dragname(e.from, e.to);
}

class Ellipse : public ::testing::TestWithParam<ellipsecase> {};

// Centre and radii in whole numbers, the differences halved toward zero
// before their size is taken; outline or filled.
TEST_P(Ellipse, HasCentreAndRadiiOfTheDrag)
{
    ellipsecase e = GetParam();
    for (int fill : {0, 1}) {
        // A fresh canvas for each pass keeps the outline from the first out of the filled
        // comparison.
        canvas(tavrin::id::ellipse);
        tavrin::fill = std::int16_t(fill);
        press(drag(e.from, e.to));
        picture got = shot();
        expectreleased();
        expectrestored();

        canvas(tavrin::id::ellipse);
        setcolor(4);
        // canvas leaves the fill colour at the paper's, so without this the reference ellipse
        // would be filled in 15 with a rim in 4.
        setfillstyle(1, 4);
        if (fill)
            fillellipse(e.cx, e.cy, e.rx, e.ry);
        else
            ellipse(e.cx, e.cy, 0, 360, e.rx, e.ry);
        EXPECT_TRUE(same(got, shot())) << "fill " << fill;
    }
}

// For (401, 300) to (150, 99) the centre is 551 / 2 = 275 and 399 / 2 = 199. The radii come from
// -251 / 2 = -125 and -201 / 2 = -100; rounding down instead would give 126 and 101.
INSTANTIATE_TEST_SUITE_P(Drags, Ellipse,
                         ::testing::Values(ellipsecase{{200, 100}, {301, 151}, 250, 125, 50, 25},
                                           ellipsecase{{301, 151}, {200, 100}, 250, 125, 50, 25},
                                           ellipsecase{{401, 300}, {150, 99}, 275, 199, 125, 100},
                                           ellipsecase{{120, 420}, {603, 61}, 361, 240, 241, 179},
                                           ellipsecase{{300, 200}, {300, 200}, 300, 200, 0, 0},
                                           ellipsecase{{300, 200}, {301, 203}, 300, 201, 0, 1},
                                           ellipsecase{{300, 200}, {60, 30}, 180, 115, 120, 85},
                                           ellipsecase{{500, 300}, {639, 477}, 569, 388, 69, 88}),
                         [](const auto& info) { return dragname(info.param.from, info.param.to); });

// colour is the current colour during the drag; 0 is tried beside 4, as the outcome must not
// depend on it.
struct selectcase {
    point from, to;
    int colour;
};

void PrintTo(const selectcase& s, std::ostream* os)
{
    *os << dragname(s.from, s.to) << " in colour " << s.colour;
}

class Select : public ::testing::TestWithParam<selectcase> {};

// The flash is undone, the beep is 900 Hz for 90 ms, and the rectangle is
// kept as dragged, anchor first.
TEST_P(Select, KeepsTheDragAndBeeps)
{
    selectcase s = GetParam();
    canvas(tavrin::id::select, 15, s.colour);
    picture before = shot();
    press(drag(s.from, s.to));
    EXPECT_TRUE(same(shot(), before));
    // The corners are not sorted: a drag from (301, 151) to (200, 100) must be stored as 301, 151,
    // 200, 100.
    const std::int16_t want[4] = {std::int16_t(s.from.x), std::int16_t(s.from.y), std::int16_t(s.to.x),
                                  std::int16_t(s.to.y)};
    EXPECT_TRUE(std::equal(want, want + 4, tavrin::select));
    const auto& tones = replay::tones();
    // Stops the test here when there are fewer than two tones, because the index below would wrap
    // around. Only the last two entries are judged, the beep and the silence ending it.
    ASSERT_GE(tones.size(), 2u);
    auto on = tones[tones.size() - 2], off = tones.back();
    EXPECT_EQ(on.hz, 900u);
    EXPECT_EQ(off.hz, 0u);
    EXPECT_DOUBLE_EQ(off.ms - on.ms, 90);
    expectreleased();
    expectrestored();
}

INSTANTIATE_TEST_SUITE_P(Drags, Select,
                         ::testing::Values(selectcase{{200, 100}, {301, 151}, 4}, selectcase{{301, 151}, {200, 100}, 4},
                                           selectcase{{300, 200}, {300, 200}, 4}, selectcase{{300, 200}, {60, 30}, 4},
                                           selectcase{{200, 100}, {301, 151}, 0}),
                         [](const auto& info) {
                             // The drag from (200, 100) to (301, 151) occurs in two colours, so
                             // the colour is needed to keep the test names distinct.
                             return dragname(info.param.from, info.param.to) + "colour" +
                                    std::to_string(info.param.colour);
                         });

}  // namespace
