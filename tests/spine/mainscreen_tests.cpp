// The main screen as start() leaves it: fixed pixels, label placement, the
// registry's rows and the emptied clipboard file.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/state.h"
#include "editor/mainscreen.h"
#include "machine/graphics.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;
namespace id = tavrin::id;

// Starts the program afresh for each test and reads the result back from the screen's pixels, the
// table of button rectangles and the clipboard file. The fixture resets the program first, because
// screen and table are shared by the whole process. Some tests look at single pixels; those for
// text count colours over an area, so they do not depend on the exact shape of the letters. No
// test here presses a button.
class MainScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetprogram();
        tavrin::start();
    }
    // Made before SetUp runs, so the files start() writes under relative names land in the scratch
    // directory.
    tempdir dir;
};

struct pixel {
    int x, y, colour;
    const char* what;
};

// Pixels fixed by the window, the buttons' bevels, the canvas, the logo box,
// the palette's overlapping cells and the current-colour box.
constexpr pixel fixed[] = {
    {0, 0, 3, "window top-left corner"},        {300, 0, 3, "window top edge"},
    {0, 200, 3, "window left edge"},            {639, 0, 1, "window top-right corner"},
    {639, 200, 1, "window right edge"},         {0, 479, 1, "window bottom-left corner"},
    {300, 479, 1, "window bottom edge"},        {639, 479, 1, "window bottom-right corner"},
    {1, 1, 1, "title bar top-left"},            {300, 8, 1, "title bar"},
    {638, 15, 1, "title bar bottom-right"},     {300, 16, 9, "body under the title bar"},
    {2, 470, 9, "body"},                        {99, 250, 9, "body left of the canvas"},
    {624, 2, 15, "close box top-left"},         {636, 2, 8, "close box top-right"},
    {624, 15, 8, "close box bottom-left"},      {636, 15, 8, "close box bottom-right"},
    {625, 14, 7, "close box face"},             {5, 20, 15, "File top-left"},
    {35, 20, 8, "File top-right"},              {5, 35, 8, "File bottom-left"},
    {35, 35, 8, "File bottom-right"},           {110, 20, 15, "About top-left"},
    {145, 35, 8, "About bottom-right"},         {146, 27, 9, "body right of About"},
    {100, 50, 15, "canvas top-left"},           {635, 50, 15, "canvas top-right"},
    {100, 450, 15, "canvas bottom-left"},       {635, 450, 15, "canvas bottom-right"},
    {367, 250, 15, "canvas middle"},            {636, 250, 9, "body right of the canvas"},
    {300, 451, 9, "body under the canvas"},     {5, 50, 15, "Paint top-left"},
    {45, 50, 8, "Paint top-right"},             {5, 65, 8, "Paint bottom-left"},
    {50, 290, 15, "last blank top-left"},       {95, 305, 8, "last blank bottom-right"},
    {46, 57, 9, "gap between the tool columns"}, {20, 66, 9, "gap between the tool rows"},
    {70, 297, 7, "last blank face"},            {5, 320, 0, "logo top-left"},
    {85, 320, 15, "logo top-right"},            {5, 370, 15, "logo bottom-left"},
    {85, 370, 15, "logo bottom-right"},         {80, 366, 4, "logo face"},
    {5, 400, 0, "cell 0 top-left"},             {14, 409, 0, "cell 0 bottom-right shown"},
    {15, 400, 1, "cell 1 over cell 0's right column"}, {74, 405, 6, "cell 6 last column"},
    {85, 400, 7, "cell 7 eleventh column"},     {5, 409, 0, "cell 0 last row"},
    {5, 410, 8, "cell 8 over cell 0's bottom row"}, {45, 415, 12, "cell 12"},
    {74, 419, 14, "cell 14"},                   {85, 420, 15, "cell 15 bottom-right"},
    {50, 421, 9, "body under the palette"},     {5, 430, 0, "colour box top-left"},
    {85, 450, 0, "colour box bottom-right"},    {45, 440, 0, "colour box middle"},
    {4, 440, 9, "body left of the colour box"}, {86, 440, 9, "body right of the colour box"},
};

TEST_F(MainScreen, FixedPixels)
{
    for (const auto& p : fixed)
        EXPECT_EQ(getpixel(p.x, p.y), p.colour) << p.what << " (" << p.x << "," << p.y << ")";
}

// The edges do not count as inside, so a black pixel on a button's bevel is not excused. The four
// numbers are left, top, right and bottom.
bool inside(const std::int16_t* r, int x, int y)
{
    return r[0] < x && x < r[2] && r[1] < y && y < r[3];
}

// Both corners are included; the callers leave out borders by moving their corners in by one.
int count(int x1, int y1, int x2, int y2, int colour)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += getpixel(x, y) == colour;
    return n;
}

// Every label stands inside its own button, with a pixel of the face
// between it and the bevel all round, and the blank buttons bear none.
TEST_F(MainScreen, LabelsInsideTheirButtons)
{
    for (int id = 1; id <= 30; id++) {
        const std::int16_t* r = tavrin::buttons[id];
        // Black is the ink of the labels, and the count starts one pixel in so that the bevel
        // stays out of it.
        int ink = count(r[0] + 1, r[1] + 1, r[2] - 1, r[3] - 1, 0);
        if (id >= 25)
            EXPECT_EQ(ink, 0) << "blank button " << id;
        else
            EXPECT_GT(ink, 5) << "button " << id;
        // The outline of the area inside the bevel, its four corners taken once. A button from 5,
        // 50 to 45, 65 has 39 columns and 14 rows inside, so 78 + 28 - 4 = 102 pixels.
        const int ring = 2 * (r[2] - r[0] - 1) + 2 * (r[3] - r[1] - 1) - 4;
        // The top and bottom strips take the corners and the side strips start a row further in,
        // so no pixel is counted twice: 39 + 39 + 12 + 12 = 102 for that same button.
        const int face = count(r[0] + 1, r[1] + 1, r[2] - 1, r[1] + 1, 7) + count(r[0] + 1, r[3] - 1, r[2] - 1, r[3] - 1, 7) +
                         count(r[0] + 1, r[1] + 2, r[0] + 1, r[3] - 2, 7) + count(r[2] - 1, r[1] + 2, r[2] - 1, r[3] - 2, 7);
        EXPECT_EQ(face, ring) << "the face just inside the bevel of button " << id;
    }
    // The sweep covers the menu and both tool columns and stops above the logo box, whose black
    // top-left frame would otherwise be taken for stray ink. The assertion ends the test at the
    // first stray pixel instead of reporting each one.
    for (int y = 17; y <= 310; y++)
        for (int x = 1; x < 150; x++)
            if (getpixel(x, y) == 0) {
                bool inabutton = false;
                for (int id = 1; id <= 30; id++)
                    inabutton = inabutton || inside(tavrin::buttons[id], x, y);
                ASSERT_TRUE(inabutton) << "black pixel outside the buttons at (" << x << "," << y << ")";
            }
}

// The title in white on the title bar, and "Tavrin" in white inside the logo box.
TEST_F(MainScreen, TitleAndLogoText)
{
    EXPECT_GT(count(2, 2, 120, 15, 15), 20);
    // Ends at column 620, short of the close box, whose white bevel begins at 624.
    EXPECT_EQ(count(130, 1, 620, 16, 15), 0);
    // Keeps inside the logo's frame, since its right and bottom edges are white as well and would
    // swell the count.
    EXPECT_GT(count(6, 321, 84, 369, 15), 40);
    int outside = 0;
    // The band lies between the last row of buttons and the palette, and stops at column 99
    // because the white canvas begins at 100.
    for (int y = 306; y <= 399; y++)
        for (int x = 1; x <= 99; x++)
            outside += getpixel(x, y) == 15 && !(x >= 5 && x <= 85 && y >= 320 && y <= 370);
    EXPECT_EQ(outside, 0) << "white pixels around the logo box";
}

TEST_F(MainScreen, Registry)
{
    struct row {
        int id, x1, y1, x2, y2;
    };
    const row fixedrows[] = {{id::none, 0, 0, 0, 0},        {id::file, 5, 20, 35, 35},     {id::edit, 40, 20, 70, 35},
                             {id::view, 75, 20, 105, 35},   {id::about, 110, 20, 145, 35}, {id::close, 626, 3, 636, 12},
                             {id::palette, 5, 400, 85, 420}, {id::canvas, 100, 50, 635, 450}};
    for (const auto& r : fixedrows) {
        const std::int16_t* b = tavrin::buttons[r.id];
        EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}), (std::vector<int>{r.x1, r.y1, r.x2, r.y2})) << "id " << r.id;
    }
    // The ids alternate between the two columns, so each row moves on by two ids and 20 pixels.
    // Row 12 gives 50 + 240 = 290 for the top, the place of the last blank button.
    for (int r = 0; r <= 12; r++) {
        const std::int16_t* left = tavrin::buttons[id::paint + 2 * r];
        const std::int16_t* right = tavrin::buttons[id::draw + 2 * r];
        EXPECT_EQ((std::vector<int>{left[0], left[1], left[2], left[3]}), (std::vector<int>{5, 50 + 20 * r, 45, 65 + 20 * r}));
        EXPECT_EQ((std::vector<int>{right[0], right[1], right[2], right[3]}), (std::vector<int>{50, 50 + 20 * r, 95, 65 + 20 * r}));
    }
    // Ids past the canvas must still be all zero after start(), so a rectangle registered there by
    // mistake shows up.
    for (int no = id::canvas + 1; no < id::count; no++)
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(tavrin::buttons[no][k], 0) << "id " << no;
}

TEST_F(MainScreen, ClipboardEmptiedEvenOverAnEarlierOne)
{
    const std::vector<std::uint8_t> empty = {'0', 13, 10, '0'};
    EXPECT_EQ(readfile("ccp.dat"), empty);
    // Longer than the four bytes expected afterwards, so a start that wrote over the old contents
    // without cutting the file short would leave a tail and fail.
    writefile("ccp.dat", std::string("2\r\n2\r\n!!!!\r\n"));
    // The second start runs in the same scratch directory and so meets the file just written.
    resetprogram();
    tavrin::start();
    EXPECT_EQ(readfile("ccp.dat"), empty);
}

}  // namespace
