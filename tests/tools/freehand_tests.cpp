// Paint, Draw, Spray and Erase driven by scripted presses on the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/state.h"
#include "machine/graphics.h"
#include "tests/tools/canvas.h"

namespace {

using namespace tooltest;

std::string at(int x, int y)
{
    return std::to_string(x) + " " + std::to_string(y);
}

// A press at from, a move to to over ms (at once for 0), and the release.
std::string stroke(point from, point to, int ms)
{
    return "move " + at(from.x, from.y) + "\ndown\nwait 1\nmove " + at(to.x, to.y) +
           (ms ? " " + std::to_string(ms) : "") + "\nwait 1\nup\n";
}

const std::string click = stroke({300, 200}, {300, 200}, 0);

// Whether the points form one 8-connected group.
bool connected(const std::vector<point>& points)
{
    std::set<std::pair<int, int>> left;
    for (point p : points)
        left.insert({p.x, p.y});
    std::vector<std::pair<int, int>> next{*left.begin()};
    left.erase(left.begin());
    while (!next.empty()) {
        auto [x, y] = next.back();
        next.pop_back();
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (left.erase({x + dx, y + dy}))
                    next.push_back({x + dx, y + dy});
    }
    return left.empty();
}

bool allin(const std::vector<point>& points, int x1, int y1, int x2, int y2)
{
    return std::all_of(points.begin(), points.end(),
                       [&](point p) { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; });
}

bool allcolour(const std::vector<point>& points, int c)
{
    return std::all_of(points.begin(), points.end(), [&](point p) { return vga::screen[p.y][p.x] == c; });
}

TEST(Draw, ClickSetsThePixelUnderThePointer)
{
    canvas(tavrin::id::draw);
    picture before = shot();
    press(click);
    EXPECT_EQ(changes(before), (std::vector<point>{{300, 200}}));
    EXPECT_EQ(vga::screen[200][300], 4);
    expectreleased();
}

TEST(Draw, DragDrawsAConnectedLine)
{
    struct drag {
        point from, to;
        int ms;
    };
    for (drag d : {drag{{300, 200}, {340, 220}, 20}, drag{{400, 300}, {350, 250}, 10}, drag{{300, 200}, {500, 260}, 0}}) {
        canvas(tavrin::id::draw);
        picture before = shot();
        press(stroke(d.from, d.to, d.ms));
        std::vector<point> drawn = changes(before);
        EXPECT_TRUE(allcolour(drawn, 4));
        EXPECT_TRUE(connected(drawn));
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), d.from), drawn.end());
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), d.to), drawn.end());
        EXPECT_TRUE(allin(drawn, std::min(d.from.x, d.to.x), std::min(d.from.y, d.to.y), std::max(d.from.x, d.to.x),
                          std::max(d.from.y, d.to.y)));
    }
}

TEST(Paint, ClickLeavesThreeThickDotsAndThinLinesAfter)
{
    canvas(tavrin::id::paint);
    press(click);
    picture got = shot();
    setcolor(1);
    line(200, 400, 260, 400);
    EXPECT_EQ(vga::screen[399][230], 15);
    EXPECT_EQ(vga::screen[401][230], 15);
    expectreleased();

    canvas(tavrin::id::paint);
    setcolor(4);
    setlinestyle(0, 1, 3);
    line(298, 200, 298, 200);
    line(302, 200, 302, 200);
    line(300, 200, 300, 200);
    setlinestyle(0, 1, 1);
    EXPECT_TRUE(same(got, shot()));
}

TEST(Paint, DragLeavesABroadStroke)
{
    canvas(tavrin::id::paint);
    picture before = shot();
    press(stroke({200, 200}, {300, 200}, 20));
    std::vector<point> painted = changes(before);
    EXPECT_TRUE(allcolour(painted, 4));
    EXPECT_TRUE(allin(painted, 196, 198, 304, 202));
    for (int x = 198; x <= 302; x++)
        EXPECT_EQ(vga::screen[200][x], 4) << x;

    canvas(tavrin::id::paint);
    press(stroke({300, 150}, {300, 250}, 20));
    painted = changes(before);
    EXPECT_TRUE(allcolour(painted, 4));
    EXPECT_TRUE(allin(painted, 297, 148, 303, 252));
    for (int y = 150; y <= 250; y++)
        for (int x : {298, 300, 302})
            EXPECT_EQ(vga::screen[y][x], 4) << x << ", " << y;
}

TEST(Erase, ClickLeavesAnElevenPixelSquare)
{
    canvas(tavrin::id::erase, 2);
    picture before = shot();
    press(click);
    std::vector<point> erased = changes(before);
    EXPECT_EQ(erased.size(), 121u);
    EXPECT_TRUE(allin(erased, 295, 195, 305, 205));
    EXPECT_TRUE(allcolour(erased, 15));
    expectreleased();
}

// Moves straight right, left and up, slowly or at once: the band covers the
// way exactly, 5 pixels either side.
TEST(Erase, DragLeavesAWhiteBand)
{
    struct drag {
        point from, to;
        int ms;
    };
    for (drag d : {drag{{300, 200}, {400, 200}, 20}, drag{{400, 250}, {300, 250}, 0}, drag{{300, 300}, {300, 200}, 0},
                   drag{{500, 150}, {380, 150}, 10}}) {
        canvas(tavrin::id::erase, 2);
        picture before = shot();
        press(stroke(d.from, d.to, d.ms));
        std::vector<point> erased = changes(before);
        int x1 = std::min(d.from.x, d.to.x) - 5, x2 = std::max(d.from.x, d.to.x) + 5;
        int y1 = std::min(d.from.y, d.to.y) - 5, y2 = std::max(d.from.y, d.to.y) + 5;
        EXPECT_EQ(erased.size(), std::size_t((x2 - x1 + 1) * (y2 - y1 + 1))) << d.from.x << ", " << d.from.y;
        EXPECT_TRUE(allin(erased, x1, y1, x2, y2));
        EXPECT_TRUE(allcolour(erased, 15));
    }
}

TEST(Spray, ClickMakesOnePassOfDotsWithinReach)
{
    canvas(tavrin::id::spray);
    picture before = shot();
    press(click);
    std::vector<point> dots = changes(before);
    EXPECT_LE(dots.size(), 72u);
    EXPECT_GE(dots.size(), 36u);
    EXPECT_TRUE(allcolour(dots, 4));
    EXPECT_TRUE(allin(dots, 281, 181, 319, 219));
    int quadrants[2][2] = {};
    for (point p : dots)
        quadrants[p.x >= 300][p.y >= 200]++;
    for (auto& row : quadrants)
        for (int n : row)
            EXPECT_GT(n, 0);
    expectreleased();
}

// Every pass seeds the generator from the clock in whole seconds, so passes
// within one second at one place put the same dots.
TEST(Spray, PassesWithinOneSecondRepeatTheirDots)
{
    canvas(tavrin::id::spray);
    press(click);
    picture once = shot();
    canvas(tavrin::id::spray);
    press("move 300 200\ndown\nwait 30\nup\n");
    EXPECT_TRUE(same(shot(), once));
}

// Pushed against its confinement with the button still down, a stroke ends
// there; nothing of the rest of the drag is drawn.
TEST(Stroke, EndsAtTheConfinementEdge)
{
    struct push {
        int tool;
        point towards, end;
    };
    const push pushes[] = {
        {tavrin::id::paint, {40, 200}, {102, 200}}, {tavrin::id::paint, {300, 10}, {300, 52}},
        {tavrin::id::draw, {40, 200}, {100, 200}},  {tavrin::id::draw, {300, 475}, {300, 450}},
        {tavrin::id::spray, {639, 200}, {615, 200}}, {tavrin::id::erase, {300, 10}, {300, 55}},
    };
    for (push p : pushes) {
        canvas(p.tool, 2);
        picture before = shot();
        press("move 300 200\ndown\nwait 1\nmove " + at(p.towards.x, p.towards.y) +
              " 30\nwait 5\nmove 400 350 20\nwait 5\nup\n");
        EXPECT_EQ(tavrin::button, 1) << p.tool;
        EXPECT_EQ(point(tavrin::x, tavrin::y), p.end) << p.tool;
        std::vector<point> drawn = changes(before);
        EXPECT_FALSE(drawn.empty()) << p.tool;
        EXPECT_TRUE(allin(drawn, std::min(300, p.end.x) - 20, std::min(200, p.end.y) - 20, std::max(300, p.end.x) + 20,
                          std::max(200, p.end.y) + 20))
            << p.tool;
        EXPECT_TRUE(untouchedoff(before)) << p.tool;
        expectreleased();
    }
}

// A steep step into the left or right edge of Paint's confinement widens
// its outer line sideways; the stroke still stays on the canvas.
TEST(Paint, SteepStepIntoTheSideEdgeStaysOnTheCanvas)
{
    for (auto [from, to] : {std::pair{point{112, 200}, point{80, 300}}, std::pair{point{623, 200}, point{639, 300}}}) {
        canvas(tavrin::id::paint);
        picture before = shot();
        press(stroke(from, to, 20));
        EXPECT_TRUE(untouchedoff(before)) << from.x;
        EXPECT_FALSE(changes(before).empty()) << from.x;
    }
}

// A press one pixel inside the canvas border, outside the stroke's
// condition, draws nothing.
TEST(Stroke, FirstPollOutsideTheConditionDrawsNothing)
{
    struct case_ {
        int tool;
        point at;
    };
    const case_ cases[] = {
        {tavrin::id::paint, {101, 200}}, {tavrin::id::paint, {300, 449}}, {tavrin::id::spray, {101, 200}},
        {tavrin::id::spray, {634, 449}}, {tavrin::id::erase, {101, 200}}, {tavrin::id::erase, {300, 449}},
    };
    for (case_ c : cases) {
        canvas(c.tool);
        picture before = shot();
        press("move " + at(c.at.x, c.at.y) + "\ndown\nwait 5\nup\n");
        EXPECT_TRUE(changes(before).empty()) << c.tool << " at " << c.at.x << ", " << c.at.y;
        expectreleased();
    }
}

// Wild drags across the whole screen, pressed again and again as the event
// loop does while the button is held, never mark a pixel off the canvas.
// Paint and Erase, entered with the pointer just gone, draw their button
// sunk on the tool bar.
TEST(Stroke, NoToolMarksOffTheCanvas)
{
    const std::string wander =
        "move 300 200\ndown\nmove 20 20 30\nmove 620 460 30\nmove 630 40 30\nmove 90 440 30\n"
        "move 300 470 30\nmove 300 10 30\nmove 102 240 30\nmove 633 52 30\nwait 5\nup\nwait 5\n";
    auto toolbar = [](point p) { return (p.x >= 5 && p.x <= 95 && p.y >= 50 && p.y <= 305) ||
                                        (p.x >= 5 && p.x <= 145 && p.y >= 20 && p.y <= 35); };
    for (int tool : {tavrin::id::paint, tavrin::id::draw, tavrin::id::spray, tavrin::id::erase}) {
        canvas(tool, 2, 0);
        tavrin::ba(5, 50, 45, 65, tavrin::id::paint);
        tavrin::ba(5, 170, 45, 185, tavrin::id::erase);
        picture before = shot();
        pressfor(wander, 260);
        std::vector<point> drawn = changes(before);
        EXPECT_FALSE(drawn.empty()) << tool;
        for (point p : drawn)
            if (offcanvas(p.x, p.y) && !toolbar(p))
                ADD_FAILURE() << "tool " << tool << " marked (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace
