// Names ending ".png" through the program's own File menu and S.Save: PNGs
// written and read back to the same screen, a later Save to the same PNG,
// colours off the palette brought to the nearest, and the message box for
// each PNG that cannot be opened (failed saves are with the fault tests).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/wait.h>

#include "core/loop.h"
#include "core/state.h"
#include "editor/dialogs.h"
#include "editor/menus.h"
#include "tests/support/filefaults.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/support/mainscreen.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;
using bytes = std::vector<std::uint8_t>;

const std::string openitem = "move 20 27\nwait 20\nmove 20 60\ndown\nwait 30\nup\nwait 30\n";
const std::string saveitem = "move 20 27\nwait 20\nmove 20 80\ndown\nwait 30\nup\nwait 30\n";
const std::string saveasitem = "move 20 27\nwait 20\nmove 20 95\ndown\nwait 30\nup\nwait 30\n";
const std::string newitem = "move 20 27\nwait 20\nmove 20 45\ndown\nwait 30\nup\nwait 30\n";
const std::string pressok = "move 170 150\nwait 20\ndown\nwait 30\nup\nwait 30\n";

std::string typed(const std::string& name)
{
    return "type " + name + "\nkey enter\nwait 30\n";
}

// The regular files of the scratch directory (the shots go to a folder).
std::set<std::string> listing()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

void filemenu(const std::string& script)
{
    replay::begin(script);
    tavrin::filemenu();
}

// Every colour on the canvas, in a pattern no mirror or transposition keeps.
void paintcanvas(int seed)
{
    for (int x = 100; x <= 635; x++)
        for (int y = 50; y <= 450; y++)
            putpixel(x, y, (x * 7 + y * 3 + (x / 5) * (y / 3) + seed) & 15);
}

bytes canvas()
{
    bytes all = screen(), inside;
    for (int y = 50; y <= 450; y++)
        inside.insert(inside.end(), all.begin() + y * 640 + 100, all.begin() + y * 640 + 636);
    return inside;
}

int convert(const std::string& args)
{
    int status = std::system((bindir() + "/tavrin-convert " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The message box for text, drawn over the screen as it is now, cut out of
// the screen: what a shot taken while the box shows must hold there.
bytes messagebox(const char* text, int& right)
{
    bytes before = screen();
    replay::begin("wait 50\nshot shots/expected.png\n" + pressok);
    tavrin::say(text);
    bytes shot;
    int w = 0, h = 0;
    EXPECT_TRUE(readpng("shots/expected.png", shot, w, h));
    EXPECT_EQ(screen(), before);
    settextstyle(2, 0, 4);
    right = 170 + textwidth(text);
    bytes box;
    for (int y = 100; y <= 160; y++)
        box.insert(box.end(), shot.begin() + y * 640 + 150, shot.begin() + y * 640 + right + 1);
    return box;
}

// Whether the shot shows the message box for text.
bool shows(const std::string& shotname, const char* text)
{
    int right = 0;
    bytes want = messagebox(text, right);
    bytes shot;
    int w = 0, h = 0;
    if (!readpng(shotname, shot, w, h))
        return false;
    bytes box;
    for (int y = 100; y <= 160; y++)
        box.insert(box.end(), shot.begin() + y * 640 + 150, shot.begin() + y * 640 + right + 1);
    return box == want;
}

class PngNames : public onmainscreen {
protected:
    void SetUp() override
    {
        onmainscreen::SetUp();
        filefaults::clear();
        std::filesystem::create_directory("shots");
    }
    void TearDown() override { filefaults::clear(); }
};

TEST_F(PngNames, SaveAsOpenAndSaveRoundTrip)
{
    paintcanvas(0);
    const bytes painted = screen();
    filemenu(saveasitem + typed("Round.PNG"));
    EXPECT_STREQ(tavrin::savename, "Round.PNG");
    ASSERT_EQ(screen(), painted);

    // A 4-bit palette PNG of the canvas, colour n as index n.
    bytes file = readfile("Round.PNG");
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(file[24], 4);
    EXPECT_EQ(file[25], PNG_COLOR_TYPE_PALETTE);
    bytes pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(readpng("Round.PNG", pixels, w, h));
    EXPECT_EQ(w, 536);
    EXPECT_EQ(h, 401);
    EXPECT_EQ(pixels, canvas());
    EXPECT_EQ(listing(), (std::set<std::string>{"Round.PNG", "ccp.dat", "ta~temp.dat"}));

    // The converter reads it to the picture the program's own format holds.
    filemenu(saveasitem + typed("round.dat"));
    ASSERT_EQ(convert("Round.PNG fromconverter.dat"), 0);
    EXPECT_EQ(readfile("fromconverter.dat"), readfile("round.dat"));

    filemenu(newitem);
    ASSERT_NE(screen(), painted);
    filemenu(openitem + typed("Round.PNG"));
    EXPECT_EQ(screen(), painted);
    EXPECT_STREQ(tavrin::savename, "Round.PNG");

    // A later Save goes to the same PNG, a PNG still.
    paintcanvas(5);
    const bytes repainted = canvas();
    filemenu(saveitem);
    ASSERT_TRUE(readpng("Round.PNG", pixels, w, h));
    EXPECT_EQ(pixels, repainted);
}

TEST_F(PngNames, SelectiveSaveWritesTheSelection)
{
    paintcanvas(3);
    tavrin::select[0] = 300, tavrin::select[1] = 200, tavrin::select[2] = 120, tavrin::select[3] = 60;
    replay::begin("wait 30\n" + typed("part.png"));
    tavrin::search(tavrin::id::selectivesave);
    bytes pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(readpng("part.png", pixels, w, h));
    ASSERT_EQ(w, 181);
    ASSERT_EQ(h, 141);
    bytes all = screen();
    EXPECT_EQ(pixels[0], all[60 * 640 + 120]);
    EXPECT_EQ(pixels[140 * 181 + 180], all[200 * 640 + 300]);
    EXPECT_EQ(pixels[5 * 181 + 170], all[65 * 640 + 290]);
}

// A smaller PNG lands at the canvas's top-left corner, as a picture does,
// each colour at the nearest of the 16, as the converter maps it.
TEST_F(PngNames, OpenBringsColoursToTheNearest)
{
    const bytes rgba = {0xA0, 0x10, 0x10, 0xFF, 0xF0, 0xF0, 0x60, 0xFF, 0x60, 0x60, 0x60, 0xFF,
                        0x10, 0x20, 0xC0, 0xFF, 0xB0, 0x60, 0x08, 0xFF, 0x00, 0x00, 0x00, 0x00};
    writergba("photo.png", 3, 2, rgba);
    paintcanvas(1);
    bytes before = screen();
    filemenu(openitem + typed("photo.png"));
    bytes after = screen();
    const int want[2][3] = {{4, 14, 8}, {1, 6, 15}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(after[(50 + y) * 640 + 100 + x], want[y][x]) << x << ", " << y;
    after[50 * 640 + 100] = before[50 * 640 + 100];
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); i++)
        changed += before[i] != after[i];
    EXPECT_LE(changed, 5);  // nothing outside the 3 × 2 corner

    ASSERT_EQ(convert("photo.png photo.dat"), 0);
    bytes dump = readfile("photo.dat");
    ASSERT_EQ(dump.size(), 6u + 6);
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(dump[6 + k] - 28, want[k % 2][k / 2]);
}

TEST_F(PngNames, PicturesThatCannotBeOpenedAreToldAndChangeNothing)
{
    // 5000 × 5000 pixels, more than any PNG that is read
    writefile("vast.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x13\x88\0\0\x13\x88\x08\x02\0\0\0\0\0\0\0", 33));
    writefile("text.png", std::string("535\r\n400\r\n"));
    const std::pair<const char*, const char*> cases[] = {
        {"vast.png", "picture too large"},
        {"text.png", "not a picture"},
        {"missing.png", "file not found"},
    };
    paintcanvas(2);
    for (auto [name, message] : cases) {
        SCOPED_TRACE(name);
        const bytes before = screen();
        filemenu(openitem + typed(name) + "wait 50\nshot shots/message.png\n" + pressok);
        EXPECT_EQ(screen(), before);
        EXPECT_TRUE(shows("shots/message.png", message));
        EXPECT_STREQ(tavrin::savename, name);
    }
}

}  // namespace
