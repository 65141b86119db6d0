// The PNG module: any PNG to the 16 colours, the 4-bit palette PNGs it
// writes, and the files it refuses (too large, broken, or made to make
// libpng allocate without bound).
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "machine/palette.h"
#include "aids/pngfile.h"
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

}  // namespace
