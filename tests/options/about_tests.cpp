// The About box: open until a press after the one that opened it, and in
// the whole program the closing press of every dialog reaching nothing.
#include "tests/options/options.h"

namespace options_test {
namespace {

using AboutWindow = withscreen;

struct closing {
    const char* what;
    std::string press;
};

const closing closings[] = {
    {"left, outside the box", hold(300, 300, 50)},
    {"right, inside the box", at(300, 150) + "rdown\nwait 50\nrup\nwait 100\n"},
};

TEST_F(AboutWindow, StaysOpenUntilTheNextPress)
{
    for (const closing& c : closings) {
        SCOPED_TRACE(c.what);
        // The opening click on About is still held when the box opens.
        std::string script = "move 127 27\ndown\nwait 100\nup\nwait 200\nshot about.png\n" + c.press;
        EXPECT_TRUE(restores(script, tavrin::aboutwindow));
        EXPECT_EQ(tavrin::button, 0);
        int width = 0;
        auto pixels = shot("about.png", width);
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(pixels[108 * width + 300], 4);  // red title bar
        EXPECT_EQ(pixels[190 * width + 300], 0);  // black body
        for (int top : {115, 130, 145}) {        // three lines in yellow
            int yellow = 0;
            for (int y = top; y < top + 12; y++)
                for (int x = 205; x < 445; x++)
                    yellow += pixels[std::size_t(y) * width + x] == 14;
            EXPECT_GT(yellow, 0) << "line at y = " << top;
        }
    }
}

struct dialog {
    const char* what;
    std::string open, close;
};

// With Draw remembered, each dialog is closed by a press held over the
// canvas; none of them may leave a mark there.
const dialog dialogs[] = {
    {"Filler, ON", click(20, 217), hold(225, 190, 300)},
    {"Choose Fonts, a size held", click(70, 197), hold(308, 337, 500)},
    {"About", hold(127, 27, 100), hold(300, 300, 300)},
};

TEST(OptionDialogs, ClosingPressLeavesNoMark)
{
    for (const dialog& d : dialogs) {
        SCOPED_TRACE(d.what);
        testing_support::tempdir dir;
        testing_support::runreplay("wait 5000\n" + click(70, 57) + "shot before.png\n" + d.open + "wait 200\n" +
                                   d.close + "wait 200\nshot after.png\n");
        int width = 0;
        auto before = shot("before.png", width), after = shot("after.png", width);
        ASSERT_FALSE(after.empty());
        ASSERT_EQ(before.size(), after.size());
        int marks = 0;
        for (int y = 51; y < 450; y++)
            for (int x = 101; x < 635; x++)
                marks += after[std::size_t(y) * width + x] != before[std::size_t(y) * width + x];
        EXPECT_EQ(marks, 0);
    }
}

}  // namespace
}  // namespace options_test
