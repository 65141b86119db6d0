// The PNG module: any PNG to the 16 colours, the 4-bit palette PNGs it
// writes, and the files it refuses (too large, broken, or made to make
// libpng allocate without bound); what a picture read does not hold of its
// PNG; interlaced rows in their places; no reading past the last row.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "machine/palette.h"
#include "aids/pngfile.h"
#include "tests/support/pngparts.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;

TEST(PngFile, ColoursOffThePaletteComeToTheNearest)
{
    struct {
        std::uint8_t r, g, b, a;
        std::uint8_t colour;
    } cases[] = {
        {0xAA, 0x00, 0x00, 0xFF, 4},   // on the palette: itself
        {0xA0, 0x10, 0x10, 0xFF, 4},   // dull red
        {0xF0, 0xF0, 0x60, 0xFF, 14},  // pale yellow
        {0x60, 0x60, 0x60, 0xFF, 8},   // grey nearer dark grey
        {0x80, 0x80, 0x80, 0xFF, 7},   // grey one step nearer light grey
        {0x10, 0x20, 0xC0, 0xFF, 1},   // deep blue
        {0xB0, 0x60, 0x08, 0xFF, 6},   // orange-brown
        {0x00, 0x00, 0x00, 0x00, 15},  // transparent: the white canvas shows
    };
    std::vector<std::uint8_t> rgba;
    for (auto& c : cases)
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    tempdir dir;
    writergba("offpalette.png", int(std::size(cases)), 1, rgba);
    picture p;
    std::string detail;
    pngfile::loss lost;
    ASSERT_EQ(pngfile::read("offpalette.png", p, detail, lost), pngfile::outcome::read) << detail;
    ASSERT_EQ(p.width, int(std::size(cases)));
    for (std::size_t k = 0; k < std::size(cases); k++)
        EXPECT_EQ(p.at(int(k), 0), cases[k].colour) << "case " << k;
}

TEST(PngFile, WritesFourBitPaletteThatReadsBackTheSame)
{
    // An asymmetric picture, so a swapped row or column would show.
    picture p{.width = 3, .height = 2, .pixels = {4, 1, 0, 15, 2, 14}};
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(pngfile::encode(p, bytes));
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes[24], 4);  // bit depth
    EXPECT_EQ(bytes[25], PNG_COLOR_TYPE_PALETTE);
    tempdir dir;
    writefile("small.png", bytes);
    std::vector<std::uint8_t> indices;
    int w = 0, h = 0;
    ASSERT_TRUE(readpng("small.png", indices, w, h));
    EXPECT_EQ(indices, p.pixels);
    picture back;
    std::string detail;
    pngfile::loss lost;
    ASSERT_EQ(pngfile::read("small.png", back, detail, lost), pngfile::outcome::read);
    EXPECT_EQ(back.pixels, p.pixels);
    EXPECT_FALSE(pngfile::encode(picture{}, bytes));
}

TEST(PngFile, RefusesLargerThanTheCanvasBrokenAndUnbounded)
{
    tempdir dir;
    writergba("canvas.png", 536, 401, std::vector<std::uint8_t>(536 * 401 * 4, 0xFF));
    writergba("wide.png", 537, 1, std::vector<std::uint8_t>(537 * 4, 0xFF));
    writergba("tall.png", 1, 402, std::vector<std::uint8_t>(402 * 4, 0xFF));
    std::vector<std::uint8_t> good = readfile("canvas.png");
    writefile("cut.png", std::vector<std::uint8_t>(good.begin(), good.begin() + 60));
    writefile("text.png", std::string("535\r\n400\r\n"));
    // The signature and header of a 1 × 1 picture, then a chunk that claims to be 2 GB long.
    writergba("dot.png", 1, 1, {0, 0, 0, 0xFF});
    std::vector<std::uint8_t> huge = readfile("dot.png");
    huge.resize(33);
    huge.insert(huge.end(), {0x7F, 0xFF, 0xFF, 0xFF, 'z', 'T', 'X', 't', 'a', 0, 0});
    writefile("huge.png", huge);
    struct {
        const char* name;
        pngfile::outcome expected;
    } cases[] = {
        {"canvas.png", pngfile::outcome::read},     {"wide.png", pngfile::outcome::toolarge},
        {"tall.png", pngfile::outcome::toolarge},   {"cut.png", pngfile::outcome::notpng},
        {"text.png", pngfile::outcome::notpng},     {"huge.png", pngfile::outcome::notpng},
        {"missing.png", pngfile::outcome::cannotopen}, {".", pngfile::outcome::cannotopen},
    };
    for (auto& c : cases) {
        picture p;
        std::string detail;
        pngfile::loss lost;
        EXPECT_EQ(pngfile::read(c.name, p, detail, lost), c.expected) << c.name << ": " << detail;
    }
}

// The rows of an 8-bit grey picture as stored, each with filter byte 0,
// pass after pass when interlaced.
std::vector<std::uint8_t> greyrows(int width, int height, bool interlaced, std::uint8_t (*grey)(int x, int y))
{
    struct pass {
        int x0, y0, dx, dy;
    };
    const std::vector<pass> passes = interlaced ? std::vector<pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                                : std::vector<pass>{{0, 0, 1, 1}};
    std::vector<std::uint8_t> rows;
    for (const pass& p : passes) {
        if (p.x0 >= width)
            continue;
        for (int y = p.y0; y < height; y += p.dy) {
            rows.push_back(0);
            for (int x = p.x0; x < width; x += p.dx)
                rows.push_back(grey(x, y));
        }
    }
    return rows;
}

std::uint8_t pattern(int x, int y)  // black, dark grey, light grey, white: no mirror or shift keeps it
{
    return std::uint8_t(((x * 3 + y * 5 + x / 3) & 3) * 0x55);
}

// Interlaced or not, each pixel lands where it belongs; the colours of a
// PNG that are the 16's own hold it exactly.
TEST(PngFile, InterlacedRowsLandInTheirPlaces)
{
    tempdir dir;
    const std::uint8_t colour[4] = {0, 8, 7, 15};
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced);
        pngparts parts{.width = 37, .height = 23, .interlaced = interlaced, .rows = greyrows(37, 23, interlaced, pattern),
                       .runon = 0, .before = {}};
        writefile("grey.png", makepng(parts));
        picture p;
        std::string detail;
        pngfile::loss lost;
        ASSERT_EQ(pngfile::read("grey.png", p, detail, lost), pngfile::outcome::read) << detail;
        ASSERT_EQ(p.width, 37);
        ASSERT_EQ(p.height, 23);
        for (int y = 0; y < 23; y++)
            for (int x = 0; x < 37; x++)
                ASSERT_EQ(p.at(x, y), colour[pattern(x, y) / 0x55]) << x << ", " << y;
        EXPECT_EQ(lost, pngfile::loss::none);
    }
}

// What a picture read does not hold of its PNG: colours off the 16,
// transparency, a size beyond the canvas (scaled, when asked to fit).
TEST(PngFile, TellsWhatThePictureDoesNotHoldOfThePng)
{
    tempdir dir;
    struct {
        const char* name;
        int width, height;
        std::uint32_t rgba;
        pngfile::loss lost;
    } cases[] = {
        {"exact.png", 30, 20, 0x5555FFFF, pngfile::loss::none},
        {"colours.png", 30, 20, 0x5655FFFF, pngfile::loss::colours},
        {"glass.png", 30, 20, 0x5555FFFE, pngfile::loss::transparency},
        {"large.png", 537, 20, 0x5555FFFF, pngfile::loss::size},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> pixels;
        for (int k = 0; k < c.width * c.height; k++)
            pixels.insert(pixels.end(), {std::uint8_t(c.rgba >> 24), std::uint8_t(c.rgba >> 16), std::uint8_t(c.rgba >> 8),
                                         std::uint8_t(c.rgba)});
        writergba(c.name, c.width, c.height, pixels);
        picture p;
        std::string detail;
        pngfile::loss lost;
        ASSERT_EQ(pngfile::read(c.name, p, detail, lost, pngfile::sizing::fit), pngfile::outcome::read) << detail;
        EXPECT_EQ(lost, c.lost);
        EXPECT_EQ(p.at(0, 0), 9);
        EXPECT_EQ(p.width, std::min(c.width, 536));
    }
}

// Decoding stops once the rows are complete: a data stream that runs on for
// megabytes past them is never read.
TEST(PngFile, ReadsNoFurtherThanTheLastRow)
{
    tempdir dir;
    pngparts parts{.width = 16, .height = 16, .rows = greyrows(16, 16, false, pattern), .runon = std::size_t(8) << 20, .before = {}};
    writefile("runs-on.png", makepng(parts));
    std::FILE* f = std::fopen("runs-on.png", "rb");
    ASSERT_NE(f, nullptr);
    picture p;
    std::string detail;
    pngfile::loss lost;
    EXPECT_EQ(pngfile::read(f, p, detail, lost), pngfile::outcome::read) << detail;
    EXPECT_LT(std::ftell(f), 1L << 20) << "read on past the rows";
    std::fclose(f);
    EXPECT_EQ(p.at(15, 15), 8);
}

}  // namespace
