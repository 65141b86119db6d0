// The File menu: which band a press falls in, when the menu closes by
// itself, the current file name through New, Open, Save, Save As and text
// entries, the whole-canvas file, Exit and one press making one action.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/loop.h"
#include "core/tools.h"
#include "editor/menus.h"
#include "tests/menus/menus.h"

namespace menus_test {
namespace {

using testing_support::readfile;
using testing_support::runreplay;
using testing_support::screen;
using testing_support::writefile;

using FileMenu = withscreen;

enum action { nothing, fresh, opened, saved, savedas };

struct band {
    int y;
    const char* press;    // script lines that press ...
    const char* release;  // ... and release
    action want;
};

// Bands of the items: New 41-54, Open 56-74, Save 76-89, Save As 91-104;
// their borders, the rows below Exit and other buttons than the left alone
// choose nothing.
constexpr band filebands[] = {
    {41, "down", "up", fresh},     {54, "down", "up", fresh},     {55, "down", "up", nothing},
    {56, "down", "up", opened},    {73, "down", "up", opened},    {74, "down", "up", opened},
    {75, "down", "up", nothing},   {76, "down", "up", saved},     {89, "down", "up", saved},
    {90, "down", "up", nothing},   {91, "down", "up", savedas},   {104, "down", "up", savedas},
    {105, "down", "up", nothing},  {120, "down", "up", nothing},  {135, "down", "up", nothing},
    {80, "rdown", "rup", nothing}, {80, "rdown\ndown", "up\nrup", nothing},
};

TEST_F(FileMenu, Bands)
{
    for (const band& b : filebands) {
        SCOPED_TRACE("y = " + std::to_string(b.y) + ", " + b.press);
        std::remove("old.dat");
        // Loaded at the canvas corner this 2×2 picture turns (101,51) red.
        writefile("p.dat", picture(2, 2, {15, 15, 15, 4}));
        std::strcpy(tavrin::savename, "old.dat");
        setfillstyle(1, 15);
        bar(100, 50, 635, 450);
        putpixel(300, 300, 0);
        auto before = screen();
        std::string y = std::to_string(b.y);
        drive("move 20 27\nwait 20\nmove 20 " + y + "\nwait 20\n" + b.press + "\nwait 30\n" + b.release +
                  "\nwait 30\ntype p.dat\nkey enter\nwait 30\nmove 61 " + y + "\nwait 30\n",
              tavrin::filemenu);

        std::string name = tavrin::savename;
        action seen = nothing;
        if (name == "p.dat" && filesize("p.dat") == canvasfile)
            seen = savedas;
        else if (name == "p.dat" && getpixel(101, 51) == 4)
            seen = opened;
        else if (name == "old.dat" && filesize("old.dat") == canvasfile)
            seen = saved;
        else if (name == "tempo.dat" && getpixel(300, 300) == 15)
            seen = fresh;
        else
            EXPECT_EQ(name, "old.dat");
        EXPECT_EQ(seen, b.want);

        std::set<point> marks;
        if (b.want == fresh)
            marks = {{300, 300}};
        if (b.want == opened)
            marks = {{101, 51}};
        EXPECT_EQ(changed(before, screen()), marks);
    }
}

struct way {
    int x, y;    // where the pointer goes with the menu open
    bool stays;  // whether the menu is still open there
};

// The keep-open rectangle is 5 < x < 60, 20 < y < 140, both strict.
constexpr way fileways[] = {
    {60, 80, false}, {61, 80, false}, {5, 80, false},  {30, 140, false},
    {30, 200, false}, {30, 20, false}, {59, 139, true}, {6, 21, true},
};

TEST_F(FileMenu, ClosesWhenThePointerLeaves)
{
    for (const way& w : fileways) {
        SCOPED_TRACE(std::to_string(w.x) + ", " + std::to_string(w.y));
        std::remove("tempo.dat");
        auto before = screen();
        // Back on Save afterwards: a press there saves only if the menu stayed open.
        drive("move 20 27\nwait 20\nmove " + std::to_string(w.x) + " " + std::to_string(w.y) +
                  "\nwait 20\nmove 20 80\nwait 20\ndown\nwait 30\nup\nwait 30\n",
              tavrin::filemenu);
        EXPECT_EQ(filesize("tempo.dat"), w.stays ? canvasfile : 0);
        EXPECT_EQ(changed(before, screen()), std::set<point>{});
    }
}

// Presses in the File menu at the rows of its items.
constexpr const char* newitem = "move 20 27\nwait 20\nmove 20 45\ndown\nwait 30\nup\nwait 30\n";
constexpr const char* openitem = "move 20 27\nwait 20\nmove 20 60\ndown\nwait 30\nup\nwait 30\n";
constexpr const char* saveitem = "move 20 27\nwait 20\nmove 20 80\ndown\nwait 30\nup\nwait 30\n";
constexpr const char* saveasitem = "move 20 27\nwait 20\nmove 20 95\ndown\nwait 30\nup\nwait 30\n";

TEST_F(FileMenu, SaveBeforeAnyOpenWritesTempo)
{
    drive(saveitem, tavrin::filemenu);
    auto bytes = readfile("tempo.dat");
    ASSERT_EQ(bytes.size(), canvasfile);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "535\r\n400\r\n");
}

struct entry {
    std::string script;
    void (*call)();
    const char* name;  // savename afterwards
    bool keepsscreen;
};

TEST_F(FileMenu, CurrentFileName)
{
    const std::string notfound = "wait 50\nshot notfound.png\nmove 170 150\ndown\nwait 30\nup\nwait 30\n";
    const entry steps[] = {
        {"", [] {}, "tempo.dat", true},
        {std::string(saveasitem) + "type a.dat\nkey enter\nwait 30\n", tavrin::filemenu, "a.dat", true},
        {std::string(openitem) + "type b.dat\nkey enter\n" + notfound, tavrin::filemenu, "b.dat", true},
        {std::string(openitem) + "key enter\nwait 30\n", tavrin::filemenu, "b.dat", true},
        {std::string(saveasitem) + "key enter\nwait 30\n", tavrin::filemenu, "b.dat", true},
        {"move 300 300\ndown\nwait 30\nup\nwait 30\ntype zz\nkey enter\nwait 30\n", tavrin::text, "b.dat", false},
        {saveitem, tavrin::filemenu, "b.dat", true},
        {newitem, tavrin::filemenu, "tempo.dat", false},
    };
    for (const entry& e : steps) {
        SCOPED_TRACE(e.script);
        auto before = screen();
        drive(e.script, e.call);
        EXPECT_STREQ(tavrin::savename, e.name);
        EXPECT_EQ(screen() == before, e.keepsscreen);
    }
    EXPECT_EQ(filesize("a.dat"), canvasfile);
    EXPECT_EQ(filesize("b.dat"), canvasfile);
    EXPECT_FALSE(testing_support::exists("tempo.dat"));

    // The missing file was told with the message box over the canvas.
    std::vector<std::uint8_t> shot;
    int width = 0, height = 0;
    ASSERT_TRUE(testing_support::readpng("notfound.png", shot, width, height));
    EXPECT_EQ(shot[113 * width + 200], 1);  // its blue title bar, under the title
    EXPECT_EQ(shot[156 * width + 178], 7);  // and its OK button
}

TEST_F(FileMenu, NewWhitensTheCanvasAndKeepsTheRest)
{
    using namespace tavrin;
    const std::int16_t chosen[4] = {300, 200, 250, 150};
    std::memcpy(tavrin::select, chosen, sizeof chosen);
    icolor = 5;
    font = 7;
    fontsize = 9;
    fill = 1;
    const std::string clipboard = picture(1, 2, {4, 1});
    writefile("ccp.dat", clipboard);
    setfillstyle(1, 2);
    bar(100, 50, 635, 450);
    auto before = screen();

    drive(newitem, tavrin::filemenu);

    auto after = screen();
    for (int y = 0; y < vga::height; y++)
        for (int x = 0; x < vga::width; x++) {
            bool canvas = x >= 100 && x <= 635 && y >= 50 && y <= 450;
            std::size_t i = std::size_t(y) * vga::width + x;
            ASSERT_EQ(after[i], canvas ? 15 : before[i]) << x << ", " << y;
        }
    EXPECT_EQ(std::memcmp(tavrin::select, chosen, sizeof chosen), 0);
    EXPECT_EQ(icolor, 5);
    EXPECT_EQ(font, 7);
    EXPECT_EQ(fontsize, 9);
    EXPECT_EQ(fill, 1);
    EXPECT_EQ(readfile("ccp.dat"), std::vector<std::uint8_t>(clipboard.begin(), clipboard.end()));
    EXPECT_STREQ(savename, "tempo.dat");
}

// The whole program in the runner, which ends with code 0 at the end of its
// script; the first wait lets the start-up tune end.
TEST_F(FileMenu, ExitEndsWithCodeOne)
{
    EXPECT_EQ(runreplay("wait 5000\nmove 20 27\ndown\nwait 30\nup\nwait 30\n"
                        "move 20 110\ndown\nwait 30\nup\nwait 500\n"),
              1);
}

struct heldpress {
    const char* what;
    const char* open;  // the menu button
    const char* item;  // a press held long on an item that lies over a tool button
};

// Save over Line and Paste over ellipse.
constexpr heldpress heldpresses[] = {
    {"File, Save", "move 20 27\n", "move 20 80\n"},
    {"Edit, Paste", "move 55 27\n", "move 60 75\n"},
};

// Draw stays the tool and no button is left sunk. The main loop ends
// through a press on row 34, registered on the window body below the canvas.
TEST_F(FileMenu, OnePressOneAction)
{
    for (const heldpress& h : heldpresses) {
        SCOPED_TRACE(h.what);
        tavrin::loopmain = 1;
        tavrin::ba(200, 460, 210, 470, tavrin::id::fillon);
        replay::begin(std::string("move 70 57\ndown\nwait 30\nup\nwait 30\n") + h.open + "down\nwait 30\nup\nwait 30\n" +
                      h.item + "down\nwait 300\nup\nwait 200\nshot bar.png\nmove 205 465\ndown\nwait 30\nup\n");
        tavrin::loop(tavrin::id::none, tavrin::id::fillon);
        EXPECT_EQ(tavrin::fnc, tavrin::id::draw);
        std::vector<std::uint8_t> shot;
        int width = 0, height = 0;
        ASSERT_TRUE(testing_support::readpng("bar.png", shot, width, height));
        for (int y = 50; y <= 290; y += 20) {
            EXPECT_EQ(shot[y * width + 5], 15) << "left button at y = " << y;
            EXPECT_EQ(shot[y * width + 50], 15) << "right button at y = " << y;
        }
        EXPECT_EQ(shot[20 * width + 5], 15);   // File raised
        EXPECT_EQ(shot[20 * width + 40], 15);  // Edit raised
    }
    EXPECT_EQ(filesize("tempo.dat"), canvasfile);
}

// A menu opened by a press that is still held chooses nothing while that
// press slides over its items, New and Cut included; once it is let go, a
// new press chooses as before. The canvas holds a black pixel, the
// selection a black square and the clipboard a red one.
TEST_F(FileMenu, ThePressThatOpensAMenuChoosesNothingUntilLetGo)
{
    struct drag {
        const char* what;
        std::string slide;  // pressed on the menu button, held down to an item, let go there
    };
    const drag drags[] = {
        {"File to Save, over New and Open", "move 20 27\ndown\nmove 20 80 100\nwait 30\nup\nwait 30\n"},
        {"Edit to Copy, over Cut", "move 55 27\ndown\nmove 60 60 100\nwait 30\nup\nwait 30\n"},
    };
    const std::string red = picture(3, 3, std::vector<int>(9, 4)), black = picture(3, 3, std::vector<int>(9, 0));
    for (const drag& d : drags) {
        SCOPED_TRACE(d.what);
        std::remove("tempo.dat");
        writefile("ccp.dat", red);
        const std::int16_t chosen[4] = {300, 300, 302, 302};
        std::memcpy(tavrin::select, chosen, sizeof chosen);
        setfillstyle(1, 0);
        bar(300, 300, 302, 302);
        tavrin::loopmain = 1;
        tavrin::ba(200, 460, 210, 470, tavrin::id::fillon);
        replay::begin(d.slide + "shot slid.png\ndown\nwait 30\nup\nwait 200\nmove 205 465\ndown\nwait 30\nup\n");
        tavrin::loop(tavrin::id::none, tavrin::id::fillon);

        std::vector<std::uint8_t> shot;
        int width = 0, height = 0;
        ASSERT_TRUE(testing_support::readpng("slid.png", shot, width, height));
        EXPECT_EQ(shot[301 * width + 301], 0) << "neither New nor Cut on the way";
        EXPECT_EQ(getpixel(301, 301), 0);
        auto clipboard = readfile("ccp.dat");
        if (d.what[0] == 'F') {
            auto file = readfile("tempo.dat");
            EXPECT_EQ(file.size(), canvasfile) << "the new press saved";
            if (file.size() == canvasfile) {
                EXPECT_EQ(file[10 + 201 * 401 + 251], 28) << "the black pixel, saved";
            }
            EXPECT_EQ(std::string(clipboard.begin(), clipboard.end()), red);
        } else {
            EXPECT_EQ(std::string(clipboard.begin(), clipboard.end()), black) << "the new press copied";
        }
    }
}

}  // namespace
}  // namespace menus_test
