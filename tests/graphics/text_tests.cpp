// Text: the 8x8 font's cells and metrics, stroked fonts found in the current
// directory or the data directory, the fallback to the 8x8 font at size 1,
// the small font's 6-pixel cells, bold heavier than triplex, and the labels
// of the main screen and the font dialog fitting their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <set>
#include <string>

#include "machine/font8x8/font8x8.h"
#include "tests/graphics/screen.h"
#include "tests/support/support.h"

namespace graphics_test {
namespace {

using TextOutput = fresh;

struct box {
    int x1, y1, x2, y2;  // inclusive
};

// The smallest box around every pixel that is not 0; x1 > x2 if none.
box ink()
{
    box b{vga::width, vga::height, -1, -1};
    for (auto [x, y] : drawn()) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
    }
    return b;
}

bool within(box inner, box outer)
{
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

void clear()
{
    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
}

TEST_F(TextOutput, BitmapFontCellsAreEightPixelsTimesTheSize)
{
    for (int size : {1, 2, 3}) {
        clear();
        settextstyle(0, 0, size);
        EXPECT_EQ(textwidth("Tavrin"), 48 * size);
        EXPECT_EQ(textheight("Tavrin"), 8 * size);
        outtextxy(10, 20, "\xB2\xB2");
        for (int cell = 0; cell < 2; ++cell)
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    for (int d = 0; d < size * size; ++d) {
                        const int x = 10 + (8 * cell + c) * size + d % size, y = 20 + r * size + d / size;
                        const bool set = vga::font8x8[0xB2][r] & (0x80 >> c);
                        ASSERT_EQ(vga::screen[y][x], set ? 15 : 0) << size << ": " << x << "," << y;
                    }
        EXPECT_TRUE(within(ink(), {10, 20, 10 + 16 * size - 1, 20 + 8 * size - 1}));
    }
}

TEST_F(TextOutput, BitmapFontHasEveryPrintableCharacter)
{
    for (int c = 33; c <= 126; ++c)
        EXPECT_TRUE(std::any_of(vga::font8x8[c], vga::font8x8[c] + 8, [](std::uint8_t r) { return r != 0; })) << c;
    // Orientation: the top of an "A" is narrower than its middle, and "L" stands on the left.
    EXPECT_LT(std::popcount(vga::font8x8['A'][0]), std::popcount(vga::font8x8['A'][3]));
    EXPECT_GT(vga::font8x8['L'][1] & 0xF0, vga::font8x8['L'][1] & 0x0F);
}

TEST_F(TextOutput, TextIsClippedToTheViewportAndIgnoresExclusiveOr)
{
    setviewport(100, 50, 200, 100, 1);
    setwritemode(1);
    setcolor(4);
    outtextxy(-4, -4, "WW");
    outtextxy(-4, -4, "WW");
    settextstyle(2, 0, 4);
    outtextxy(95, 45, "Change");
    EXPECT_TRUE(within(ink(), {100, 50, 200, 100}));
    EXPECT_EQ(pixels(4).size(), drawn().size());
    EXPECT_GT(pixels(4).size(), 10u) << "copy mode: the second text did not undo the first";
}

TEST_F(TextOutput, MissingFontsFallBackToTheBitmapFontAtSizeOne)
{
    settextstyle(11, 0, 5);
    EXPECT_LT(graphresult(), 0);
    EXPECT_EQ(textheight("ab"), 8);
    EXPECT_EQ(textwidth("ab"), 16);

    testing_support::tempdir here;
    testing_support::writefile("timesr.jhf", "this is no font\n");
    clear();
    settextstyle(8, 0, 4);  // found first in the current directory, and broken
    EXPECT_LT(graphresult(), 0);
    EXPECT_EQ(textwidth("ab"), 16);
    outtextxy(0, 0, "i");
    EXPECT_TRUE(within(ink(), {0, 0, 7, 7}));

    settextstyle(1, 0, 4);  // not here: from the data directory
    EXPECT_EQ(graphresult(), 0);
    EXPECT_GT(textheight("ab"), 8);
}

TEST_F(TextOutput, FontFileInTheGivenDirectoryComesFirst)
{
    // Every character a 16-unit cell; "A" a single stroke down the middle.
    std::string file;
    for (int c = 32; c <= 127; ++c)
        file += c == 'A' ? "12345  3JZRFR[\n" : "12345  1JZ\n";
    testing_support::tempdir here;
    std::filesystem::create_directory("fonts");
    testing_support::writefile("fonts/futuram.jhf", file);
    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "fonts");
    settextstyle(3, 0, 4);  // one pixel a unit
    EXPECT_EQ(graphresult(), 0);
    EXPECT_EQ(textwidth("AAA"), 48);
    EXPECT_EQ(textheight("A"), 22);  // rows -12 to 9
    outtextxy(10, 10, "xA");
    EXPECT_EQ(drawn(), rectangle(34, 10, 34, 31));
}

// At size 4 every character of the small font keeps its ink within the
// 6-pixel cell of the text field, and capitals stand 6 to 7 pixels tall a
// pixel under the text's top, so that labels clear the top of their buttons.
TEST_F(TextOutput, SmallFontCharactersFitSixPixelCells)
{
    settextstyle(2, 0, 4);
    EXPECT_EQ(graphresult(), 0);
    const int height = textheight("Wg");
    EXPECT_LE(height, 12);
    for (char c = 32; c <= 126; ++c) {
        const char s[2] = {c, 0};
        clear();
        settextstyle(2, 0, 4);
        EXPECT_LE(textwidth(s), 6) << c;
        EXPECT_EQ(textheight(s), height) << c;
        outtextxy(10, 20, s);
        const box b = ink();
        if (c == ' ') {
            EXPECT_GT(b.x1, b.x2) << "a space draws nothing";
            continue;
        }
        EXPECT_TRUE(within(b, {10, 21, 15, 20 + height - 1})) << c << ": " << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
        EXPECT_LT(b.x2 - 10, std::max(textwidth(s), 2)) << c << ": a column free before the next character";
        if (c >= 'A' && c <= 'Z') {
            EXPECT_GE(b.y2 - b.y1 + 1, 6) << c;
            EXPECT_LE(b.y2 - b.y1 + 1, 7) << c;
        }
    }
}

TEST_F(TextOutput, LabelsFitTheirButtons)
{
    // Labels stand at (x1 + inset + 1, y1 + 1); their ink keeps a pixel of
    // the button's face between it and the bevel on every side.
    struct button {
        const char* label;
        box b;
        int inset;
    };
    const button buttons[] = {
        {"Paint", {5, 50, 45, 65}, 3},    {"Draw", {50, 50, 95, 65}, 3},     {"Line", {5, 70, 45, 85}, 3},
        {"ellipse", {50, 70, 95, 85}, 3}, {"Box", {5, 90, 45, 105}, 3},      {"Text", {50, 90, 95, 105}, 3},
        {"Spray", {5, 110, 45, 125}, 3},  {"Inv.Col", {50, 110, 95, 125}, 3}, {"Cut", {5, 130, 45, 145}, 3},
        {"Copy", {50, 130, 95, 145}, 3},  {"Paste", {5, 150, 45, 165}, 3},   {"Select", {50, 150, 95, 165}, 3},
        {"Erase", {5, 170, 45, 185}, 3},  {"H.flip", {50, 170, 95, 185}, 3}, {"V.flip", {5, 190, 45, 205}, 3},
        {"Font", {50, 190, 95, 205}, 3},  {"Filler", {5, 210, 45, 225}, 3},  {"S.Save", {50, 210, 95, 225}, 3},
        {"Change", {5, 230, 45, 245}, 3}, {"BMP", {50, 230, 95, 245}, 3},    {"File", {5, 20, 35, 35}, 4},
        {"Edit", {40, 20, 70, 35}, 4},    {"View", {75, 20, 105, 35}, 4},    {"About", {110, 20, 145, 35}, 3},
        {"X", {624, 2, 636, 15}, 3},      {"ON", {210, 183, 240, 198}, 4},   {"OFF", {300, 183, 330, 198}, 4},
        {"1", {205, 330, 220, 345}, 2},   {"10", {349, 330, 364, 345}, 2},
    };
    for (auto [label, b, inset] : buttons) {
        clear();
        settextstyle(2, 0, 4);
        outtextxy(b.x1 + inset + 1, b.y1 + 1, label);
        EXPECT_TRUE(within(ink(), {b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 2})) << label;
    }
}

TEST_F(TextOutput, GothicLogoFitsItsBox)
{
    settextstyle(4, 0, 2);
    EXPECT_EQ(graphresult(), 0);
    outtextxy(11, 330, "Tavrin");
    EXPECT_TRUE(within(ink(), {6, 321, 84, 369}));
    EXPECT_GT(ink().x2 - ink().x1, 40) << "and fills a good part of it";
}

TEST_F(TextOutput, FontSamplesFitTheirButtons)
{
    for (int font = 0; font <= 11; ++font) {
        clear();
        settextstyle(font, 0, 1);
        outtextxy(205 + 3, 120 + 1, "Tavrin");
        const box b = ink();
        EXPECT_TRUE(within(b, {206, 121, 299, 144})) << "font " << font;
        EXPECT_GE(b.x2 - b.x1, 8) << "font " << font;
    }
}

// Bold is the triplex drawn with a broad pen: at every size it covers at
// least half as many pixels again, and everything the triplex covers.
TEST_F(TextOutput, BoldIsHeavierThanTriplexAtEverySize)
{
    for (int size = 1; size <= 10; ++size) {
        std::set<point> ink[2];
        for (int i = 0; i < 2; ++i) {
            clear();
            settextstyle(i ? 10 : 1, 0, size);
            outtextxy(100, 100, "Tavrin Bold");
            ink[i] = drawn();
        }
        EXPECT_GE(ink[1].size(), ink[0].size() * 3 / 2) << "size " << size;
        EXPECT_TRUE(std::includes(ink[1].begin(), ink[1].end(), ink[0].begin(), ink[0].end())) << "size " << size;
    }
}

TEST_F(TextOutput, SizesGrowWithTheNumber)
{
    for (int font = 0; font <= 10; ++font) {
        int width = 0, height = 0;
        for (int size = 1; size <= 10; ++size) {
            settextstyle(font, 0, size);
            EXPECT_GE(textwidth("Tavrin"), width) << font << " at " << size;
            EXPECT_GE(textheight("Tavrin"), height) << font << " at " << size;
            width = textwidth("Tavrin");
            height = textheight("Tavrin");
        }
        settextstyle(font, 0, 1);
        EXPECT_LT(3 * textwidth("Tavrin"), width) << font;
        EXPECT_EQ(graphresult(), 0);
    }
}

TEST_F(TextOutput, StrokedTextHangsFromThePoint)
{
    for (int font = 1; font <= 10; ++font) {
        clear();
        settextstyle(font, 0, 4);
        outtextxy(100, 100, "Tavrin");
        const box b = ink();
        EXPECT_GE(b.x1, 100) << font;
        EXPECT_GE(b.y1, 100) << font;
        EXPECT_LE(b.y1, 100 + textheight("T") / 4) << font;
        EXPECT_LE(b.y2, 100 + textheight("T") - 1) << font;
        EXPECT_LE(b.x2, 100 + textwidth("Tavrin")) << font;
    }
}

}  // namespace
}  // namespace graphics_test
