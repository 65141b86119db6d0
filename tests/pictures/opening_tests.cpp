// Files opened from outside the program (dropped on the window, named at
// start): pictures and PNGs as Open opens them, BMPs as the BMP button
// imports them, and a message box for every file that cannot be opened. The
// BMP button itself tells each file it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/loop.h"
#include "core/state.h"
#include "editor/dialogs.h"
#include "editor/menus.h"
#include "aids/opening.h"
#include "aids/seam.h"
#include "imagefile/pixeldump.h"
#include "frontends/replay/replay.h"
#include "tests/support/mainscreen.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;
using bytes = std::vector<std::uint8_t>;

const std::string pressok = "move 170 150\nwait 20\ndown\nwait 30\nup\nwait 30\n";

// An 8-bit BMP as the import reads it: pixels from byte 1078, rows bottom
// up; size byte 70 means rows of exactly width bytes.
bytes bmp(int width, int height, std::uint8_t index, std::uint8_t sizebyte = 70, const char* signature = "BM")
{
    bytes b(1078 + std::size_t(width) * std::size_t(height), index);
    std::fill(b.begin(), b.begin() + 1078, 0);
    b[0] = std::uint8_t(signature[0]);
    b[1] = std::uint8_t(signature[1]);
    b[2] = sizebyte;
    b[18] = std::uint8_t(width), b[19] = std::uint8_t(width >> 8);
    b[22] = std::uint8_t(height), b[23] = std::uint8_t(height >> 8);
    return b;
}

// A whole pixel-dump picture of cols × rows in one colour.
std::string picture(int cols, int rows, int colour)
{
    return std::to_string(cols - 1) + "\r\n" + std::to_string(rows - 1) + "\r\n" +
           std::string(std::size_t(cols) * std::size_t(rows), char(colour + 28));
}

// The message box's text region of a shot, against the one say(text) draws.
bool shows(const std::string& shotname, const char* text)
{
    bytes before = screen();
    replay::begin("wait 50\nshot shots/expected.png\n" + pressok);
    tavrin::say(text);
    bytes want, got;
    int w = 0, h = 0;
    if (!readpng("shots/expected.png", want, w, h) || !readpng(shotname, got, w, h) || screen() != before)
        return false;
    for (int y = 100; y <= 160; y++)
        for (int x = 150; x <= 400; x++)
            if (want[std::size_t(y) * 640 + x] != got[std::size_t(y) * 640 + x])
                return false;
    return true;
}

class Opening : public onmainscreen {
protected:
    void SetUp() override
    {
        onmainscreen::SetUp();
        std::filesystem::create_directory("shots");
        std::string name;
        while (opening::take(name)) {
        }
    }

    // Posts the file and lets the program open it, with the script's input.
    void open(const std::string& name, const std::string& script = "")
    {
        opening::post(name);
        replay::begin(script);
        tavrin::openposted();
    }
};

TEST_F(Opening, PicturesOpenAsOpenOpensThemAndTakeTheirName)
{
    writefile("red.dat", picture(20, 10, 4));
    std::filesystem::create_directory("sub");
    writefile("sub/green.dat", picture(5, 5, 2));
    const std::string here = std::filesystem::current_path().string();
    open(here + "/red.dat");
    EXPECT_EQ(screen()[50 * 640 + 100], 4);
    EXPECT_EQ(screen()[59 * 640 + 119], 4);
    EXPECT_EQ(screen()[60 * 640 + 120], 15);
    EXPECT_STREQ(tavrin::savename, "red.dat");
    open("sub/green.dat");
    EXPECT_EQ(screen()[54 * 640 + 104], 2);
    EXPECT_STREQ(tavrin::savename, "sub/green.dat");

    // A name longer than the program keeps: the picture opens as a new one.
    std::string deep = "sub/a-folder-with-a-long-name";
    std::filesystem::create_directory(deep);
    writefile(deep + "/blue.dat", picture(3, 3, 1));
    open(here + "/" + deep + "/blue.dat");
    EXPECT_EQ(screen()[50 * 640 + 100], 1);
    EXPECT_STREQ(tavrin::savename, "tempo.dat");
}

TEST_F(Opening, BmpsAreImportedAndKeepTheCurrentName)
{
    writefile("blue.bmp", bmp(100, 100, 12));
    std::strcpy(tavrin::savename, "mine.dat");
    open("blue.bmp");
    EXPECT_EQ(screen()[50 * 640 + 100], 1);
    EXPECT_EQ(screen()[149 * 640 + 199], 1);
    EXPECT_EQ(screen()[150 * 640 + 200], 15);
    EXPECT_STREQ(tavrin::savename, "mine.dat");
}

TEST_F(Opening, AFileThatCannotBeOpenedIsToldAndChangesNothing)
{
    writefile("notes.txt", std::string("shopping: eggs, milk\n"));
    // 5000 × 5000 pixels, more than any PNG that is read
    writefile("vast.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x13\x88\0\0\x13\x88\x08\x02\0\0\0\0\0\0\0", 33));
    writefile("broken.png", std::string("\x89PNG\r\n\x1a\n and then nothing"));
    writefile("small.bmp", bmp(10, 10, 12, 71));
    std::filesystem::create_directory("folder.dat");
    const std::pair<const char*, const char*> cases[] = {
        {"notes.txt", "not a picture"},      {"vast.png", "picture too large"},
        {"broken.png", "not a picture"},     {"missing.dat", "file not found"},
        {"folder.dat", "file not found"},    {"small.bmp", "cannot read this BMP"},
        {"missing.bmp", "file not found"},
    };
    for (auto [name, message] : cases) {
        SCOPED_TRACE(name);
        const bytes before = screen();
        open(name, "wait 50\nshot shots/message.png\n" + pressok);
        EXPECT_TRUE(shows("shots/message.png", message));
        EXPECT_EQ(screen(), before);
        EXPECT_STREQ(tavrin::savename, "tempo.dat");
        EXPECT_EQ(readfile("notes.txt").size(), 21u);
    }
}

// A posted file is read once, before the program opens it: the program
// draws what was read then, and what is on disk is read again only by a
// later Open.
TEST_F(Opening, APostedFileIsReadOnceAndOpenedAsRead)
{
    writefile("pic.dat", picture(4, 4, 4));
    opening::post("pic.dat");
    postedfile f;
    ASSERT_TRUE(nextposted(f));
    EXPECT_EQ(f.name, "pic.dat");
    EXPECT_FALSE(f.bmp);
    EXPECT_EQ(f.problem, nullptr);
    writefile("pic.dat", picture(4, 4, 2));
    tavrin::loadimage(100, 50, f.name.c_str());
    EXPECT_EQ(screen()[53 * 640 + 103], 4);
    tavrin::loadimage(100, 50, f.name.c_str());
    EXPECT_EQ(screen()[53 * 640 + 103], 2);
    EXPECT_FALSE(nextposted(f));
}

// A front end that tells the user hears each file's fate as it is read:
// why it is not opened, or nothing for a picture and for a BMP, which the
// BMP import judges.
TEST_F(Opening, AFrontEndHearsWhatBecameOfEachFile)
{
    static std::vector<std::string> heard;
    heard.clear();
    opening::heed([](const std::string& name, bool bmp, const char* problem) {
        heard.push_back(name + (bmp ? " bmp " : " ") + (problem ? problem : "opened"));
    });
    writefile("pic.dat", picture(4, 4, 4));
    writefile("notes.txt", std::string("no picture\n"));
    for (const char* name : {"pic.dat", "notes.txt", "missing.dat", "any.bmp"})
        opening::post(name);
    for (postedfile f; nextposted(f);) {
    }
    opening::heed(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"pic.dat opened", "notes.txt not a picture", "missing.dat file not found",
                                               "any.bmp bmp opened"}));
}

// The BMP button keeps its rules on which files it takes, and says so when
// it refuses one.
TEST_F(Opening, TheBmpButtonTellsEachRefusal)
{
    writefile("nobmp.bmp", bmp(10, 10, 12, 70, "BX"));
    writefile("size.bmp", bmp(10, 10, 12, 251));
    writefile("wide.bmp", bmp(601, 2, 12));
    writefile("high.bmp", bmp(2, 401, 12));
    writefile("picture.bmp", picture(4, 4, 4));
    const std::pair<const char*, const char*> cases[] = {
        {"nobmp.bmp", "cannot read this BMP"}, {"size.bmp", "cannot read this BMP"},
        {"wide.bmp", "cannot read this BMP"},  {"high.bmp", "cannot read this BMP"},
        {"picture.bmp", "cannot read this BMP"}, {"nosuch.bmp", "file not found"},
    };
    for (auto [name, message] : cases) {
        SCOPED_TRACE(name);
        const bytes before = screen();
        replay::begin("wait 30\ntype " + std::string(name) + "\nkey enter\nwait 50\nshot shots/message.png\n" +
                      pressok);
        tavrin::search(tavrin::id::bmp);
        EXPECT_TRUE(shows("shots/message.png", message));
        EXPECT_EQ(screen(), before);
    }
    writefile("wide.bmp", bmp(600, 2, 12));
    replay::begin("wait 30\ntype wide.bmp\nkey enter\nwait 50\nshot shots/none.png\n");
    tavrin::search(tavrin::id::bmp);
    EXPECT_FALSE(shows("shots/none.png", "cannot read this BMP"));
    EXPECT_EQ(screen()[51 * 640 + 635], 1);
}

}  // namespace
