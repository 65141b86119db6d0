// The text-entry dialog and the message box, driven by scripted keys and
// presses: what ends up in yotext, the Backspace tone and cell, which presses
// close the box, and the screen under both brought back pixel for pixel.
// Also the View and Selective Save commands that use them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/loop.h"
#include "core/state.h"
#include "editor/dialogs.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;
using bytes = std::vector<std::uint8_t>;

int pattern(int x, int y)
{
    return (x * 7 + y * 3 + (x / 5) * (y / 3)) & 15;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetprogram();
        for (int y = 0; y < vga::height; y++)
            for (int x = 0; x < vga::width; x++)
                putpixel(x, y, pattern(x, y));
        base = screen();
    }

    tempdir dir;
    bytes base;
};

// The shot's colour at (x, y), -1 when there is no such shot.
int shotpixel(const char* name, int x, int y)
{
    bytes shot;
    int width = 0, height = 0;
    if (!readpng(name, shot, width, height))
        return -1;
    return shot[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

std::size_t tonesstarted(std::size_t from)
{
    std::size_t n = 0;
    const auto& log = replay::tones();
    for (std::size_t k = from; k < log.size(); k++)
        n += log[k].hz != 0;
    return n;
}

// ---- Text entry ----

struct keycase {
    const char* name;
    std::string script;
    std::string typed;  // what yotext holds up to its terminating zero
    std::size_t tones;  // tones started while typing
};

TEST_F(Dialogs, TextEntryKeepsWhatWasTyped)
{
    const keycase cases[] = {
        {"Enter first", "key enter\n", "", 0},
        {"a b Backspace c", "type ab\nkey backspace\ntype c\nkey enter\n", "ac", 1},
        {"Backspace at the start is ignored", "key backspace\ntype x\nkey enter\n", "x", 0},
        {"more Backspaces than characters", "type ab\nkey backspace\nkey backspace\nkey backspace\ntype z\nkey enter\n",
         "z", 2},
        {"an arrow key, 0 and its code, is ignored", "type pictur\nkey left\ntype e.dat\nkey enter\n", "picture.dat", 0},
        {"so is an extended code that looks like Enter or Backspace", "type a\nkey 0 13\nkey 0 8\ntype b\nkey enter\n",
         "ab", 0},
        {"Tab and Ctrl+letters are ignored", "type a\nkey tab\nkey 1\nkey 26\nkey 31\ntype b\nkey enter\n", "ab", 0},
        {"spaces are characters", "type a b\nkey enter\n", "a b", 0},
        {"35 characters keep 29", "type abcdefghijklmnopqrstuvwxyz123456789\nkey enter\n",
         "abcdefghijklmnopqrstuvwxyz123", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(tavrin::yotext, 'Q', sizeof tavrin::yotext - 1);
        tavrin::yotext[sizeof tavrin::yotext - 1] = 0;
        replay::begin(c.script);
        std::size_t before = replay::tones().size();
        tavrin::textgetter("Selective Save");

        std::string expected = c.typed + '\0';
        expected.resize(sizeof tavrin::yotext - 1, 'Q');  // bytes past the zero are not rewritten
        expected += '\0';
        EXPECT_EQ(std::string(tavrin::yotext, sizeof tavrin::yotext), expected);
        EXPECT_EQ(tonesstarted(before), c.tones);
        EXPECT_TRUE(screen() == base);
    }
}

TEST_F(Dialogs, BackspaceBeepsAndWhitensTheCellItStepsBackTo)
{
    replay::begin("type ab\nkey backspace\nwait 1\nshot typing.png\nwait 1\nkey enter\n");
    std::size_t before = replay::tones().size();
    tavrin::textgetter("enter text");

    const auto& log = replay::tones();
    ASSERT_EQ(log.size(), before + 2);
    EXPECT_EQ(log[before].hz, 900u);
    EXPECT_EQ(log[before + 1].hz, 0u);
    EXPECT_EQ(log[before].ms, log[before + 1].ms);

    settextstyle(2, 0, 4);
    int right = 164 + textwidth("W"), bottom = 120 + textheight("Wg");
    int notwhite = 0, black = 0;
    for (int y = 120; y <= bottom; y++) {
        for (int x = 164; x <= right; x++)
            notwhite += shotpixel("typing.png", x, y) != 15;
        for (int x = 158; x < 164; x++)
            black += shotpixel("typing.png", x, y) == 0;
    }
    EXPECT_EQ(notwhite, 0) << "the cell of b";
    EXPECT_GT(black, 0) << "the a stays";
    EXPECT_TRUE(screen() == base);
}

// Escape gives up at once: the dialog closes with an empty answer and the
// keys after it are left for whoever reads next.
TEST_F(Dialogs, TextEntryEscapeClosesWithAnEmptyAnswer)
{
    replay::begin("type ab\nkey escape\nwait 500\ntype zz\nkey enter\n");
    tavrin::textgetter("Open-filename");
    EXPECT_EQ(tavrin::yotext[0], 0);
    EXPECT_LT(replay::now(), 500.0);
    EXPECT_TRUE(screen() == base);
}

// Whether the field, shot as "field.png", shows each character of `shown`
// alone in its 6-pixel cell, the first at x = 158, and nothing else.
::testing::AssertionResult fieldshows(const std::string& shown)
{
    setfillstyle(1, 15);
    bar(156, 119, 394, 132);
    setcolor(0);
    settextstyle(2, 0, 4);
    for (std::size_t k = 0; k < shown.size(); k++) {
        const char one[2] = {shown[k], 0};
        outtextxy(158 + 6 * int(k), 120, one);
    }
    for (int y = 119; y <= 132; y++)
        for (int x = 156; x <= 394; x++)
            if (shotpixel("field.png", x, y) != getpixel(x, y))
                return ::testing::AssertionFailure() << "at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

// Every printable character typed into the field shows whole in its 6-pixel
// cell: the whitening before each new character cuts nothing of the one
// before, so the field looks as if each had been written alone. Ignored keys
// take no cell.
TEST_F(Dialogs, TextEntryShowsEveryCharacterWholeInItsCell)
{
    std::string printable;
    for (char c = 32; c <= 126; c++)
        printable += c;
    for (std::size_t from = 0; from < printable.size(); from += 24) {
        const std::string typed = printable.substr(from, 24);
        SCOPED_TRACE(typed);
        replay::begin("type " + typed + "\nwait 1\nshot field.png\nwait 1\nkey enter\n");
        tavrin::textgetter("enter text");
        EXPECT_TRUE(fieldshows(typed));
    }
    replay::begin("type M H\nkey left\nkey tab\nkey f1\ntype  W N\nwait 1\nshot field.png\nwait 1\nkey enter\n");
    tavrin::textgetter("enter text");
    EXPECT_TRUE(fieldshows("M H W N"));
}

// ---- Message box ----

constexpr const char* pressok = "move 170 150\ndown\nwait 10\nup\n";

TEST_F(Dialogs, MessageBoxClosesOnlyOnALeftPressInsideOk)
{
    struct presscase {
        const char* name;
        std::string script;
    };
    const presscase cases[] = {
        {"on the left outline", "move 160 150\ndown\nwait 20\nup\n"},
        {"on the right outline", "move 180 150\ndown\nwait 20\nup\n"},
        {"on the top outline", "move 170 143\ndown\nwait 20\nup\n"},
        {"on the bottom outline", "move 170 158\ndown\nwait 20\nup\n"},
        {"outside the button", "move 300 130\ndown\nwait 20\nup\n"},
        {"right button over OK", "move 170 150\nrdown\nwait 20\nrup\n"},
        {"both buttons over OK", "move 170 150\nrdown\ndown\nwait 20\nup\nrup\n"},
        {"middle button over OK", "move 170 150\nmdown\nwait 20\nmup\n"},
        {"keys", "type x\nkey enter\nkey escape\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("open.png");
        replay::begin(c.script + "wait 50\nshot open.png\nwait 10\n" + pressok);
        tavrin::say("Currently not available");
        EXPECT_EQ(shotpixel("open.png", 152, 105), 1) << "the title bar, still open after the press";
        EXPECT_TRUE(screen() == base);
    }
}

// The box goes on the press, but the call returns only once the button is up
// and 90 ms more have passed, so the press reaches nothing beneath.
TEST_F(Dialogs, MessageBoxReturnsAfterTheReleaseAndNinetyMs)
{
    replay::begin("wait 20\nmove 170 150\ndown\nwait 100\nshot held.png\nwait 200\nup\n");
    tavrin::say("file not found");
    EXPECT_EQ(shotpixel("held.png", 152, 105), pattern(152, 105)) << "restored on the press";
    EXPECT_GE(replay::now(), 320.0 + 90.0);
    EXPECT_LT(replay::now(), 320.0 + 100.0);
    EXPECT_EQ(tavrin::button, 0);
    EXPECT_TRUE(screen() == base);
}

TEST_F(Dialogs, MessageBoxWidensWithItsText)
{
    const char* text = "Currently not available";
    settextstyle(2, 0, 4);
    int w = textwidth(text);
    replay::begin(std::string("wait 10\nshot open.png\nwait 10\n") + pressok);
    tavrin::say(text);
    EXPECT_EQ(shotpixel("open.png", 170 + w, 130), 8) << "the dark right edge";
    EXPECT_EQ(shotpixel("open.png", 171 + w, 130), pattern(171 + w, 130));
    EXPECT_EQ(shotpixel("open.png", 160, 161), pattern(160, 161));
}

// ---- Selective Save ----

TEST_F(Dialogs, SelectiveSaveWritesTheSelectionUnderTheTypedName)
{
    tavrin::select[0] = tavrin::select[2] = 300;
    tavrin::select[1] = tavrin::select[3] = 200;
    replay::begin("type one.dat\nkey enter\n");
    tavrin::search(tavrin::id::selectivesave);
    EXPECT_EQ(readfile("one.dat"), (bytes{'0', 13, 10, '0', 13, 10, std::uint8_t(pattern(300, 200) + 28)}));
    EXPECT_STREQ(tavrin::savename, "one.dat");

    replay::begin("key enter\n");
    tavrin::search(tavrin::id::selectivesave);
    EXPECT_STREQ(tavrin::savename, "one.dat");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files += entry.path().filename() != "ta~temp.dat";
    EXPECT_EQ(files, 1) << "only one.dat";
}

// A selection dragged up and to the left saves the rectangle the user
// dragged, not an empty picture.
TEST_F(Dialogs, SelectiveSaveOfASelectionDraggedUpLeftKeepsItsPixels)
{
    const std::int16_t dragged[4] = {301, 202, 300, 200};
    std::memcpy(tavrin::select, dragged, sizeof dragged);
    replay::begin("type two.dat\nkey enter\n");
    tavrin::search(tavrin::id::selectivesave);
    bytes expected = {'1', 13, 10, '2', 13, 10};
    for (int x = 300; x <= 301; x++)
        for (int y = 200; y <= 202; y++)
            expected.push_back(std::uint8_t(pattern(x, y) + 28));
    EXPECT_EQ(readfile("two.dat"), expected);
}

// ---- The whole program ----

// With Draw remembered, the press that closes the View box over the canvas,
// held for 300 ms, must not draw there; the canvas is as before the box.
TEST(Program, PressOnOkHeldLeavesNoMarkOnTheCanvas)
{
    tempdir dir;
    const std::string script =
        "wait 5000\n"
        "move 70 57\ndown\nwait 30\nup\nwait 30\n"      // Draw
        "shot before.png\n"
        "move 90 27\ndown\nwait 30\nup\nwait 200\n"     // View
        "move 170 150\ndown\nwait 300\nup\nwait 200\n"  // OK, held
        "shot after.png\nwait 10\n";
    EXPECT_EQ(runreplay(script), 0);
    bytes before, after;
    int width = 0, height = 0;
    ASSERT_TRUE(readpng("before.png", before, width, height));
    ASSERT_TRUE(readpng("after.png", after, width, height));
    int changed = 0;
    for (int y = 50; y <= 450; y++)
        for (int x = 100; x <= 635; x++)
            changed += before[std::size_t(y) * 640 + std::size_t(x)] != after[std::size_t(y) * 640 + std::size_t(x)];
    EXPECT_EQ(changed, 0);
}

}  // namespace
