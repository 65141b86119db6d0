// Lines, bars and ellipses: end points, thickness, exclusive-or, corner order,
// outline symmetry and degenerate radii.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/graphics/screen.h"
#include "tests/support/support.h"

namespace graphics_test {
namespace {

using Shapes = fresh;

// Draws lines, bars and ellipses through the graphics calls and judges them by the pixels left in
// vga::screen. The fixture gives each test a fresh mode, and loops that need a black screen and
// default settings again call initgraph themselves, setting colour, fill or thickness after it
// because it resets them. Copy-mode results are mostly compared as sets of points, while
// exclusive-or results are compared with a snapshot taken after pattern() has filled the screen.
// The segment type holds both line ends and opposite corners of boxes, in either order.
struct segment {
    int x1, y1, x2, y2;
};

// Lines of every slope class, in both directions, a point, and one that
// leans the other way.
constexpr segment segments[] = {
    {10, 10, 30, 10}, {30, 10, 10, 10}, {10, 10, 10, 25}, {10, 25, 10, 10},
    {10, 10, 30, 17}, {30, 17, 10, 10}, {10, 10, 17, 30}, {17, 30, 10, 10},
    {10, 10, 30, 30}, {40, 10, 20, 30}, {50, 50, 50, 50}, {5, 40, 60, 36},
};

TEST_F(Shapes, LineDrawsBothEndPointsAndOnePixelPerStep)
{
    for (auto s : segments) {
        // The previous turn ended with colour 0, so without this reset the next line would be
        // drawn in black and drawn() would find nothing.
        int driver = 9, mode = 2;
        initgraph(&driver, &mode, "");
        line(s.x1, s.y1, s.x2, s.y2);
        const auto on = drawn();
        const int dx = std::abs(s.x2 - s.x1), dy = std::abs(s.y2 - s.y1);
        // The longer axis sets the count: 10,10 to 30,17 has dx 20 and dy 7, so 21 pixels, and the
        // single point gives 1.
        EXPECT_EQ(on.size(), std::size_t(std::max(dx, dy) + 1)) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
        EXPECT_EQ(on.count({s.x1, s.y1}), 1u);
        EXPECT_EQ(on.count({s.x2, s.y2}), 1u);
        for (auto [x, y] : on) {  // within the bounding box, and joined to a neighbour
            EXPECT_TRUE(x >= std::min(s.x1, s.x2) && x <= std::max(s.x1, s.x2));
            EXPECT_TRUE(y >= std::min(s.y1, s.y2) && y <= std::max(s.y1, s.y2));
            // A lone pixel has no neighbour to find, so it counts as joined from the start.
            bool joined = on.size() == 1;
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    joined |= (nx != x || ny != y) && on.count({nx, ny});
            EXPECT_TRUE(joined);
        }
        // Black over the first line erases it, so a pixel that the reverse direction missed would
        // stay lit.
        setcolor(0);
        line(s.x2, s.y2, s.x1, s.y1);
        EXPECT_EQ(drawn(), std::set<point>{}) << "the reverse line covers the same pixels";
    }
}

TEST_F(Shapes, ExclusiveOrLineDrawnTwiceRestoresTheScreen)
{
    pattern();
    const auto before = testing_support::screen();
    setwritemode(1);
    setcolor(14);
    for (auto s : segments) {
        line(s.x1, s.y1, s.x2, s.y2);
        line(s.x1, s.y1, s.x2, s.y2);
    }
    // Both ends lie off the screen, so the two passes must clip to the same pixels for the second
    // to undo the first.
    line(-30, -20, 700, 500);  // clipped
    line(-30, -20, 700, 500);
    setlinestyle(0, 1, 3);
    line(100, 100, 160, 120);
    line(100, 100, 160, 120);
    EXPECT_EQ(testing_support::screen(), before);
}

// A rectangle outline as four lines, top, left, bottom, right: each corner
// is drawn by two of them.
void outline(int x1, int y1, int x2, int y2)
{
    // Under exclusive-or the second visit to a corner undoes the first: with colour 5, a 9 becomes
    // 12 and then 9 again. Pixels between the corners of a box with width and height are visited
    // once and stay flipped.
    line(x1, y1, x2, y1);
    line(x1, y1, x1, y2);
    line(x1, y2, x2, y2);
    line(x2, y1, x2, y2);
}

TEST_F(Shapes, ExclusiveOrOutlineFlipsItsEdgesAndKeepsItsCorners)
{
    const segment boxes[] = {{20, 30, 60, 45}, {60, 45, 20, 30}, {70, 10, 70, 20}, {80, 80, 80, 80}};
    for (auto b : boxes) {
        pattern();
        const auto before = testing_support::screen();
        setwritemode(1);
        setcolor(5);
        outline(b.x1, b.y1, b.x2, b.y2);
        // Corners are checked only for boxes with both width and height. In the one-column box,
        // 70,10 is hit by the top, left and right lines, and three flips leave it changed.
        for (auto [x, y] : {point{b.x1, b.y1}, point{b.x2, b.y1}, point{b.x1, b.y2}, point{b.x2, b.y2}})
            if (b.x1 != b.x2 && b.y1 != b.y2) {
                EXPECT_EQ(vga::screen[y][x], before[y * vga::width + x]) << x << "," << y;
            }
        // The midpoint must lie strictly between the corners, where only one line passes. The
        // first box gives x = 40, y = 30; the others fail the condition, the second because its
        // corners run right to left.
        if (b.x1 + 1 < b.x2) {
            const int x = (b.x1 + b.x2) / 2, y = std::min(b.y1, b.y2);
            EXPECT_EQ(vga::screen[y][x], before[y * vga::width + x] ^ 5);
        }
        outline(b.x1, b.y1, b.x2, b.y2);
        EXPECT_EQ(testing_support::screen(), before);
    }
}

TEST_F(Shapes, ExclusiveOrModeLeavesBarsAndEllipsesInCopyMode)
{
    pattern();
    setwritemode(1);
    setfillstyle(1, 6);
    // Drawn twice so that exclusive-or would cancel out: the pattern holds 14 at 11,11, and two
    // flips by 6 would bring the 14 back instead of leaving 6.
    bar(10, 10, 12, 12);
    bar(10, 10, 12, 12);
    setcolor(6);
    fillellipse(50, 50, 3, 2);
    ellipse(50, 50, 0, 360, 5, 4);
    ellipse(50, 50, 0, 360, 5, 4);
    EXPECT_EQ(vga::screen[11][11], 6);
    EXPECT_EQ(vga::screen[50][50], 6);
    EXPECT_EQ(vga::screen[50][55], 6);
}

TEST_F(Shapes, ThickLineIsThreeParallelLinesAcrossTheMajorAxis)
{
    // The expected picture comes from three thin lines one row apart. Each has 7 pixels, one per
    // column, so they never overlap and make 21.
    for (int offset = -1; offset <= 1; ++offset)
        line(10, 20 + offset, 16, 22 + offset);
    const auto expected = drawn();
    EXPECT_EQ(expected.size(), 21u);

    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    setlinestyle(0, 1, 3);
    line(10, 20, 16, 22);  // mostly across: rows either side
    EXPECT_EQ(drawn(), expected);

    initgraph(&driver, &mode, "");
    setlinestyle(0, 1, 3);
    // Five rows of three pixels make 15. The pixel above the start, 30,9, must stay black, since
    // it would be lit if the thickness went by rows here too.
    line(30, 10, 31, 14);  // mostly down: columns either side
    EXPECT_EQ(drawn().size(), 15u);
    EXPECT_EQ(drawn().count({29, 10}), 1u);
    EXPECT_EQ(drawn().count({32, 14}), 1u);
    EXPECT_EQ(drawn().count({30, 9}), 0u);

    initgraph(&driver, &mode, "");
    setlinestyle(0, 1, 3);
    // With dx and dy both 0 the tie counts as mostly across, so the extra pixels are above and
    // below.
    line(40, 40, 40, 40);  // a point: three pixels
    EXPECT_EQ(drawn(), rectangle(40, 39, 40, 41));
}

TEST_F(Shapes, BarIsInclusiveWhicheverCornersComeFirst)
{
    const segment corners[] = {{10, 20, 13, 22}, {13, 22, 10, 20}, {13, 20, 10, 22}, {10, 22, 13, 20}};
    setfillstyle(1, 9);
    for (auto c : corners) {
        int driver = 9, mode = 2;
        initgraph(&driver, &mode, "");
        // Has to follow initgraph, which puts the fill back to its default colour, 15.
        setfillstyle(1, 9);
        bar(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(drawn(), rectangle(10, 20, 13, 22)) << c.x1 << "," << c.y1;
        EXPECT_EQ(pixels(9).size(), 12u);
    }
    bar(5, 5, 5, 5);
    EXPECT_EQ(pixels(9).count({5, 5}), 1u);
}

TEST_F(Shapes, BarIsClippedAtTheScreenEdges)
{
    setfillstyle(1, 2);
    bar(-100, -100, 2, 1);
    bar(637, 478, 900, 900);
    // Merely clamping both corners to the screen would paint a stripe in column 639, so such a bar
    // has to be dropped altogether.
    bar(700, 10, 800, 20);  // wholly off the screen
    std::set<point> expected = rectangle(0, 0, 2, 1);
    expected.merge(rectangle(637, 478, 639, 479));
    EXPECT_EQ(drawn(), expected);
}

TEST_F(Shapes, EllipseOutlineIsSymmetricAndReachesItsRadii)
{
    const int radii[][2] = {{10, 10}, {30, 5}, {4, 25}, {1, 1}, {2, 1}, {0, 6}, {7, 0}, {80, 60}};
    for (auto [rx, ry] : radii) {
        int driver = 9, mode = 2;
        initgraph(&driver, &mode, "");
        // Far enough from every edge that the largest radii, 80 by 60, are not clipped, which
        // would spoil the symmetry.
        const int cx = 320, cy = 240;
        ellipse(cx, cy, 0, 360, rx, ry);
        const auto on = drawn();
        for (auto [x, y] : on) {
            EXPECT_EQ(on.count({2 * cx - x, y}), 1u) << rx << "x" << ry << " mirrored left-right";
            EXPECT_EQ(on.count({x, 2 * cy - y}), 1u) << rx << "x" << ry << " mirrored top-bottom";
            EXPECT_LE(std::abs(x - cx), rx);
            EXPECT_LE(std::abs(y - cy), ry);
            int neighbours = 0;
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    neighbours += (nx != x || ny != y) && on.count({nx, ny});
            // On a closed curve each pixel has a neighbour on both sides. A zero radius flattens
            // the ellipse to a line, whose end pixels have only one.
            EXPECT_GE(neighbours, rx && ry ? 2 : 1) << rx << "x" << ry << " closed at " << x << "," << y;
        }
        for (auto p : {point{cx - rx, cy}, point{cx + rx, cy}, point{cx, cy - ry}, point{cx, cy + ry}})
            EXPECT_EQ(on.count(p), 1u) << rx << "x" << ry;
        // With a zero radius the centre is itself one of the four extreme points required above,
        // so it cannot be asked to be empty.
        if (rx > 1 && ry > 1) {
            EXPECT_EQ(on.count({cx, cy}), 0u);
        }
    }
}

TEST_F(Shapes, EllipseWithRadiiZeroIsOnePixel)
{
    ellipse(100, 100, 0, 360, 0, 0);
    EXPECT_EQ(drawn(), (std::set<point>{{100, 100}}));
    setcolor(3);
    setfillstyle(1, 5);
    fillellipse(200, 100, 0, 0);
    // Looking for colour 3 alone leaves out the pixel of the first ellipse, which was drawn in the
    // default colour.
    EXPECT_EQ(pixels(3), (std::set<point>{{200, 100}})) << "the outline covers it";
}

TEST_F(Shapes, ArcCoversOnlyItsAngles)
{
    ellipse(100, 100, 0, 90, 10, 6);  // counter-clockwise from the right: the upper right quarter
    // Screen rows grow downward, so the upper quarter has y of at most 100. Both end angles are
    // included: 0 degrees gives 110,100 and 90 gives 100,94.
    for (auto [x, y] : drawn()) {
        EXPECT_GE(x, 100);
        EXPECT_LE(y, 100);
    }
    EXPECT_EQ(drawn().count({110, 100}), 1u);
    EXPECT_EQ(drawn().count({100, 94}), 1u);
}

TEST_F(Shapes, FillellipseHasItsOutlineInTheColourAndItsInsideInTheFill)
{
    setcolor(4);
    setfillstyle(1, 2);
    fillellipse(100, 100, 12, 7);
    // Taken before initgraph clears the screen, to be compared with the plain ellipse drawn next.
    const auto outline = pixels(4), inside = pixels(2);

    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    setcolor(4);
    ellipse(100, 100, 0, 360, 12, 7);
    EXPECT_EQ(outline, pixels(4)) << "the same outline as ellipse";

    EXPECT_EQ(inside.count({100, 100}), 1u);
    // Rows 93 and 107 are left out because they are the outline's top and bottom, where no inside
    // is expected.
    for (int y = 94; y <= 106; ++y) {  // each row: outline, an unbroken inside, outline
        // Starting values beyond either side of the screen, so the first outline pixel found in
        // the row replaces both.
        int first = 999, last = -1;
        for (auto [x, py] : outline)
            if (py == y) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        for (int x = first; x <= last; ++x)
            EXPECT_TRUE(outline.count({x, y}) || inside.count({x, y})) << x << "," << y;
    }
    for (auto [x, y] : inside)
        EXPECT_TRUE(x > 88 && x < 112 && y > 93 && y < 107);
    setcolor(0);
    setfillstyle(1, 0);
    fillellipse(100, 100, 12, 7);
    EXPECT_EQ(drawn(), std::set<point>{}) << "nothing outside the outline";
}

TEST_F(Shapes, EllipsesAreClippedToTheViewport)
{
    setviewport(100, 50, 635, 450, 1);
    setcolor(7);
    setfillstyle(1, 8);
    // Centred on the viewport's origin, screen point 100,50, so only its lower right quarter may
    // show.
    fillellipse(0, 0, 30, 20);
    ellipse(535, 400, 0, 360, 30, 20);
    for (auto [x, y] : drawn())
        EXPECT_TRUE(x >= 100 && x <= 635 && y >= 50 && y <= 450) << x << "," << y;
    EXPECT_EQ(vga::screen[50][100], 8);
    // The leftmost point of the second ellipse: 535 - 30 + 100 = 605, on row 400 + 50 = 450, the
    // last one inside the viewport.
    EXPECT_EQ(vga::screen[450][605], 7);
}

}  // namespace
}  // namespace graphics_test
