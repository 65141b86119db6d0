// Pixel-dump files: the exact bytes the writers give, what the two readers
// draw from good, short and hostile files (always inside the canvas), and
// saves that fail without losing the earlier file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/state.h"
#include "imagefile/pixeldump.h"
#include "tests/support/filefaults.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;
using bytes = std::vector<std::uint8_t>;

// An asymmetric pattern over the whole screen, so that a mirror, a swapped
// row and column order or an off-by-one shows.
int pattern(int x, int y)
{
    return (x * 7 + y * 3 + (x / 5) * (y / 3)) & 15;
}

void paintpattern()
{
    for (int y = 0; y < vga::height; y++)
        for (int x = 0; x < vga::width; x++)
            putpixel(x, y, pattern(x, y));
}

std::uint8_t& at(bytes& s, int x, int y)
{
    return s[std::size_t(y) * vga::width + std::size_t(x)];
}

bool viewportiswholescreen()
{
    return vga::clip.left == 0 && vga::clip.top == 0 && vga::clip.x1 == 0 && vga::clip.y1 == 0 &&
           vga::clip.x2 == 639 && vga::clip.y2 == 479;
}

std::set<std::string> directory()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

// A press on the OK button of a message box, late enough to tell from the
// clock whether a box was open: a call that returns before 500 ms showed none.
constexpr const char* pressok = "wait 500\nshot box.png\nmove 170 150\ndown\nwait 10\nup\n";

// The colour of a pixel of the shot taken while the box was open.
int shotpixel(int x, int y)
{
    bytes shot;
    int width = 0, height = 0;
    if (!readpng("box.png", shot, width, height))
        return -1;
    return shot[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

class PixelDump : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetprogram();
        filefaults::clear();
        replay::begin(pressok);
        paintpattern();
    }
    void TearDown() override { filefaults::clear(); }

    tempdir dir;
};

// ---- Writers ----

struct writecase {
    const char* name;
    int x1, y1, x2, y2;
    bytes header, pixels;
};

// The left column of (10, 20)-(11, 22) white, black, red, the right one blue.
void paintexample()
{
    putpixel(10, 20, 15);
    putpixel(10, 21, 0);
    putpixel(10, 22, 4);
    for (int y = 20; y <= 22; y++)
        putpixel(11, y, 1);
}

TEST_F(PixelDump, WritersGiveTheExactBytes)
{
    paintexample();
    const writecase cases[] = {
        {"two columns of three", 10, 20, 11, 22, {'1', 13, 10, '2', 13, 10}, {0x2B, 0x1C, 0x20, 0x1D, 0x1D, 0x1D}},
        {"one pixel", 10, 22, 10, 22, {'0', 13, 10, '0', 13, 10}, {0x20}},
        {"reversed corners", 11, 22, 10, 20, {'-', '1', 13, 10, '-', '2', 13, 10}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bytes withheader = c.header;
        withheader.insert(withheader.end(), c.pixels.begin(), c.pixels.end());

        tavrin::saveimage(c.x1, c.y1, c.x2, c.y2, "pic.dat");
        tavrin::backtotal(c.x1, c.y1, c.x2, c.y2, 0);
        tavrin::back(c.x1, c.y1, c.x2, c.y2, 0);
        EXPECT_EQ(readfile("pic.dat"), withheader);
        EXPECT_EQ(readfile("ccp.dat"), withheader);
        EXPECT_EQ(readfile("ta~temp.dat"), c.pixels);
    }
    EXPECT_EQ(directory(), (std::set<std::string>{"pic.dat", "ccp.dat", "ta~temp.dat"}));
    EXPECT_LT(replay::now(), 500) << "a successful save showed a message";
}

TEST_F(PixelDump, WholeCanvasSavesAndLoadsBackExactly)
{
    const bytes saved = screen();
    tavrin::saveimage(100, 50, 635, 450, "canvas.dat");
    bytes file = readfile("canvas.dat");
    ASSERT_EQ(file.size(), 536u * 401u + 10u);
    EXPECT_EQ(bytes(file.begin(), file.begin() + 10), (bytes{'5', '3', '5', 13, 10, '4', '0', '0', 13, 10}));
    std::size_t wrong = 0;
    for (std::size_t k = 0; k < 536u * 401u; k++)
        wrong += file[10 + k] != pattern(100 + int(k / 401), 50 + int(k % 401)) + 28;
    EXPECT_EQ(wrong, 0u);

    setfillstyle(1, 15);
    bar(100, 50, 635, 450);
    tavrin::loadimage(100, 50, "canvas.dat");
    EXPECT_TRUE(screen() == saved);
    EXPECT_TRUE(viewportiswholescreen());
    EXPECT_LT(replay::now(), 500);
}

// ---- Readers ----

struct pixel {
    int x, y, c;
};

struct readcase {
    const char* name;
    std::string file;
    int x1, y1;
    int canvas;                 // colour that covers the whole canvas afterwards, -1 for none
    std::vector<pixel> drawn;   // then these; every other pixel stays
    bool nopicture = false;     // Open tells it is no picture
};

const readcase readcases[] = {
    {"first pixel red", "1\r\n1\r\n\x20\x1D\x1E\x1F", 100, 50, -1,
     {{100, 50, 4}, {100, 51, 1}, {101, 50, 2}, {101, 51, 3}}},
    {"line ends without CR", "0\n1\n\x20\x21", 300, 200, -1, {{300, 200, 4}, {300, 201, 5}}},
    {"short file repeats its last pixel", "2\r\n1\r\n\x1D\x1E\x1F", 200, 100, -1,
     {{200, 100, 1}, {200, 101, 2}, {201, 100, 3}, {201, 101, 3}, {202, 100, 3}, {202, 101, 3}}},
    {"Ctrl-Z ends the file", "0\r\n2\r\n\x1D\x1A\x1E", 200, 100, -1, {{200, 100, 1}, {200, 101, 1}, {200, 102, 1}}},
    {"bytes after the rectangle", "0\r\n0\r\n\x1D\x1E", 200, 100, -1, {{200, 100, 1}}},
    {"clipped at the bottom right", "2\r\n2\r\n\x1D\x1E\x1F\x20\x21\x22\x23\x24\x25", 634, 449, -1,
     {{634, 449, 1}, {634, 450, 2}, {635, 449, 4}, {635, 450, 5}}},
    {"short file clipped at the bottom right", "1\r\n3\r\n\x1D", 634, 448, -1,
     {{634, 448, 1}, {634, 449, 1}, {634, 450, 1}, {635, 448, 1}, {635, 449, 1}, {635, 450, 1}}},
    {"huge header, three pixels", "32767\r\n32767\r\n\x1D\x1E\x1F", 100, 50, 3, {{100, 50, 1}, {100, 51, 2}}},
    {"start-up clipboard", "0\r\n0", 200, 100, -1, {}},
    {"empty file", "", 200, 100, -1, {}, true},
    {"not a pixel dump", "\x89PNG\r\n\x1A\n", 200, 100, -1, {}, true},
    {"one number only", "5\r\n", 200, 100, -1, {}, true},
    {"number beyond 16 bits", "1\r\n40000\r\n\x1D\x1D\x1D\x1D", 200, 100, -1, {}, true},
    {"negative width", "-1\r\n0\r\n\x1D", 200, 100, -1, {}, true},
};

TEST_F(PixelDump, ReadersDrawWhatTheFileHoldsInsideTheCanvas)
{
    settextstyle(2, 0, 4);
    const int notapicture = textwidth("not a picture");
    const bytes base = screen();
    for (const auto& c : readcases) {
        bytes expected = base;
        if (c.canvas >= 0)
            for (int y = 50; y <= 450; y++)
                for (int x = 100; x <= 635; x++)
                    at(expected, x, y) = std::uint8_t(c.canvas);
        for (const auto& p : c.drawn)
            at(expected, p.x, p.y) = std::uint8_t(p.c);
        writefile("pic.dat", c.file);
        writefile("ccp.dat", c.file);
        for (int reader = 0; reader < 2; reader++) {
            SCOPED_TRACE(std::string(c.name) + (reader ? " (paste)" : " (open)"));
            std::memcpy(vga::screen, base.data(), base.size());
            const bool told = !reader && c.nopicture;
            replay::begin(told ? pressok : "");
            if (reader)
                tavrin::backtotal(c.x1, c.y1, 0, 0, 1);
            else
                tavrin::loadimage(c.x1, c.y1, "pic.dat");
            EXPECT_TRUE(screen() == expected);
            EXPECT_TRUE(viewportiswholescreen());
            if (told)
                EXPECT_EQ(shotpixel(170 + notapicture - 2, 105), 1) << "no message box as wide as \"not a picture\"";
            else
                EXPECT_LT(replay::now(), 500) << "a message box";
        }
    }
}

TEST_F(PixelDump, MissingFilesDrawNothing)
{
    const bytes base = screen();
    tavrin::backtotal(200, 100, 0, 0, 1);
    EXPECT_TRUE(screen() == base);
    EXPECT_TRUE(viewportiswholescreen());

    tavrin::loadimage(100, 50, "nothere.dat");
    EXPECT_GE(replay::now(), 500) << "no message box";
    EXPECT_EQ(shotpixel(152, 105), 1) << "the box's title bar";
    EXPECT_TRUE(screen() == base);
    EXPECT_TRUE(viewportiswholescreen());
}

// ---- Saves that fail ----

// Save and Copy replace their file whole: a failed one tells the user and
// the earlier file is still there, for Open or for Paste.
TEST_F(PixelDump, AFailedSaveOrCopyKeepsTheEarlierFileAndTellsTheUser)
{
    struct writer {
        const char* file;
        void (*write)();
    };
    const writer writers[] = {
        {"pic.dat", [] { tavrin::saveimage(100, 50, 635, 450, "pic.dat"); }},
        {"ccp.dat", [] { tavrin::backtotal(100, 50, 635, 450, 0); }},
    };
    const bytes old = {'0', 13, 10, '0', 13, 10, 0x2B};
    const bytes base = screen();
    for (const writer& w : writers) {
        for (auto fault : {filefaults::open, filefaults::write, filefaults::rename}) {
            SCOPED_TRACE(std::string(w.file) + ", fault " + std::to_string(int(fault)));
            replay::begin(pressok);
            writefile(w.file, old);
            filefaults::failnext(fault);
            w.write();
            EXPECT_EQ(readfile(w.file), old);
            EXPECT_GE(replay::now(), 500) << "no message box";
            EXPECT_EQ(shotpixel(152, 105), 1) << "the box's title bar";
            EXPECT_TRUE(screen() == base);
            std::filesystem::remove("box.png");
            EXPECT_EQ(directory(), (std::set<std::string>{w.file, "ta~temp.dat"}));
        }
        replay::begin(pressok);
        w.write();
        EXPECT_EQ(readfile(w.file).size(), 536u * 401u + 10u);
        EXPECT_LT(replay::now(), 500);
        std::filesystem::remove(w.file);
    }
}

// A name with a byte outside printable ASCII is not made: Save tells that
// it cannot save, Open that there is no such file, even when there is one.
TEST_F(PixelDump, NamesOutsidePrintableAsciiAreRefused)
{
    const bytes base = screen();
    for (const char* name : {"a\tb.dat", "a\nb.dat", "del\x7f.dat", "\xc8t.dat", "x\xff"}) {
        SCOPED_TRACE(name);
        replay::begin(pressok);
        tavrin::saveimage(100, 50, 635, 450, name);
        EXPECT_GE(replay::now(), 500) << "no message box";
        EXPECT_FALSE(exists(name));
        std::filesystem::remove("box.png");

        writefile(name, std::string("0\r\n0\r\n\x1D"));
        replay::begin(pressok);
        tavrin::loadimage(200, 100, name);
        EXPECT_GE(replay::now(), 500) << "no message box";
        EXPECT_TRUE(screen() == base);
        std::filesystem::remove(name);
        std::filesystem::remove("box.png");
    }
}

// ---- The save-under ----

void scribble(int x1, int y1, int x2, int y2)
{
    for (int x = x1; x <= x2; x++)
        for (int y = y1; y <= y2; y++)
            putpixel(x, y, 15 - pattern(x, y));
}

struct rect {
    int x1, y1, x2, y2;
};

TEST_F(PixelDump, SaveUnderBringsTheScreenBack)
{
    const rect cases[] = {{200, 100, 405, 350}, {150, 100, 400, 150}, {0, 0, 0, 0}, {0, 0, 639, 479}};
    const bytes base = screen();
    for (const auto& r : cases) {
        SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + "-" + std::to_string(r.x2) + "," +
                     std::to_string(r.y2));
        tavrin::back(r.x1, r.y1, r.x2, r.y2, 0);
        EXPECT_EQ(readfile("ta~temp.dat").size(), std::size_t(r.x2 - r.x1 + 1) * std::size_t(r.y2 - r.y1 + 1));
        scribble(r.x1, r.y1, r.x2, r.y2);
        tavrin::back(r.x1, r.y1, r.x2, r.y2, 1);
        EXPECT_TRUE(screen() == base);
    }
}

// Whatever happens to the file, the rectangle comes back: a stale file from
// an earlier run must not be drawn when this run could not write its own.
TEST_F(PixelDump, SaveUnderBringsTheScreenBackWhenTheFileFails)
{
    struct fallbackcase {
        const char* name;
        void (*beforesave)();
        void (*beforerestore)();
    };
    const fallbackcase cases[] = {
        {"open fails over a stale file",
         [] {
             writefile("ta~temp.dat", std::string(206 * 251, '\x2B'));
             filefaults::failnext(filefaults::open);
         },
         [] {}},
        {"write fails", [] { filefaults::failnext(filefaults::write); }, [] {}},
        {"file removed", [] {}, [] { std::filesystem::remove("ta~temp.dat"); }},
        {"file cut short", [] {}, [] { std::filesystem::resize_file("ta~temp.dat", 100); }},
    };
    const bytes base = screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.beforesave();
        tavrin::back(200, 100, 405, 350, 0);
        scribble(200, 100, 405, 350);
        c.beforerestore();
        tavrin::back(200, 100, 405, 350, 1);
        EXPECT_TRUE(screen() == base);
    }
}

// A message opened over a menu: the file then holds the message's
// rectangle, and both come back as they were, the menu's from memory.
TEST_F(PixelDump, SaveUnderOfAPopUpOverAnotherBringsBothBack)
{
    const bytes base = screen();
    tavrin::back(40, 35, 85, 90, 0);
    scribble(40, 35, 85, 90);
    const bytes withmenu = screen();
    tavrin::back(60, 60, 300, 160, 0);
    scribble(60, 60, 300, 160);
    tavrin::back(60, 60, 300, 160, 1);
    EXPECT_TRUE(screen() == withmenu);
    tavrin::back(40, 35, 85, 90, 1);
    EXPECT_TRUE(screen() == base);
}

// A rectangle this run never saved is drawn from the file alone, and from
// nothing when there is no file.
TEST_F(PixelDump, SaveUnderWithoutMemoryReadsTheFileOnly)
{
    const bytes base = screen();
    tavrin::back(7, 7, 8, 8, 1);
    EXPECT_TRUE(screen() == base);

    writefile("ta~temp.dat", std::string("\x1D\x1E"));
    tavrin::back(7, 7, 8, 8, 1);
    bytes expected = base;
    at(expected, 7, 7) = 1;
    at(expected, 7, 8) = at(expected, 8, 7) = at(expected, 8, 8) = 2;
    EXPECT_TRUE(screen() == expected);
}

// A directory that cannot be written: read-only, or, for a user whom that
// does not stop, gone altogether.
TEST_F(PixelDump, UnwritableDirectoryKeepsTheScreenAndTellsThatSavesFail)
{
    std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    writefile("probe", std::string("x"));
    if (exists("probe")) {
        std::filesystem::remove("probe");
        std::filesystem::remove(dir.path());
    }
    const bytes base = screen();
    tavrin::back(200, 100, 405, 350, 0);
    scribble(200, 100, 405, 350);
    tavrin::back(200, 100, 405, 350, 1);
    EXPECT_TRUE(screen() == base);

    tavrin::saveimage(100, 50, 635, 450, "pic.dat");
    EXPECT_GE(replay::now(), 500) << "no message box";
    EXPECT_TRUE(screen() == base);
    EXPECT_FALSE(exists("pic.dat"));
}

}  // namespace
