// The Text tool: a typed line stamped at the clicked point, cut off at the
// canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/state.h"
#include "machine/graphics.h"
#include "tests/support/support.h"
#include "tests/tools/canvas.h"

namespace {

using namespace tooltest;

// A click at (x, y), then the text typed into the dialog and Enter.
picture stamp(int x, int y, const std::string& text, int font, int size)
{
    canvas(tavrin::id::text);
    // Font and size follow canvas because its reset would undo them.
    tavrin::font = std::int16_t(font);
    tavrin::fontsize = std::int16_t(size);
    // Empty text gives no type line at all, leaving Enter as the only key.
    std::string typed = text.empty() ? "" : "type " + text + "\n";
    press("move " + std::to_string(x) + " " + std::to_string(y) + "\ndown\nwait 1\nup\nwait 5\n" + typed +
          "key enter\nwait 5\n");
    return shot();
}

// The whole screen is compared with a direct outtextxy, so the dialog must also have vanished
// without trace.
TEST(Text, StampsTheTypedLineAtTheClickedPoint)
{
    testing_support::tempdir here;
    picture got = stamp(300, 200, "hello", 0, 1);
    EXPECT_STREQ(tavrin::yotext, "hello");
    EXPECT_EQ(vga::clip.left, 0);
    EXPECT_EQ(vga::clip.x2, 639);

    canvas(tavrin::id::text);
    setcolor(4);
    settextstyle(0, 0, 1);
    outtextxy(300, 200, "hello");
    EXPECT_TRUE(same(got, shot()));
}

TEST(Text, EmptyEntryWritesNothing)
{
    testing_support::tempdir here;
    canvas(tavrin::id::text);
    picture before = shot();
    EXPECT_TRUE(same(stamp(300, 200, "", 0, 1), before));
}

TEST(Text, FontElevenWritesInTheBuiltInFontAtSizeOne)
{
    testing_support::tempdir here;
    // Size 4 is asked for so that ignoring it shows; the last check proves the two sizes look
    // different.
    picture eleven = stamp(300, 200, "hello", 11, 4);
    EXPECT_TRUE(same(eleven, stamp(300, 200, "hello", 0, 1)));
    EXPECT_FALSE(same(eleven, stamp(300, 200, "hello", 0, 4)));
}

TEST(Text, IsCutOffAtTheCanvasEdge)
{
    testing_support::tempdir here;
    struct edge {
        int x, y;
        int x1, y1, x2, y2;  // where marks must reach
    };
    // Ten letters of the 8 by 8 font at size 2 are 160 pixels wide and 16 high. From x = 560 they
    // would run to 719, and from y = 440 down to 455, both past the canvas.
    for (edge e : {edge{560, 200, 630, 200, 635, 215}, edge{300, 440, 300, 445, 400, 450}}) {
        canvas(tavrin::id::text);
        picture before = shot();
        stamp(e.x, e.y, "WWWWWWWWWW", 0, 2);
        EXPECT_TRUE(untouchedoff(before)) << e.x << ", " << e.y;
        auto marks = changes(before);
        // Marks close to the edge are required too, or text dropped altogether would pass.
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](point p) {
            return p.x >= e.x1 && p.x <= e.x2 && p.y >= e.y1 && p.y <= e.y2;
        })) << e.x << ", " << e.y;
    }
}

}  // namespace
