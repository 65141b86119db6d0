// The PNG module: any PNG to the 16 colours, the 4-bit palette PNGs it
// writes, and the files it refuses (too large, broken, or made to make
// libpng allocate without bound); what a picture read does not hold of its
// PNG; interlaced rows in their places; no reading past the last row.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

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

// A PNG written through libpng: one byte a sample in rows (libpng packs
// samples of fewer bits), with a palette and its transparency, and a file
// gamma, where given.
struct pngform {
    int width = 0, height = 0, colourtype = 0, bits = 8;
    std::vector<png_color> palette = {};
    std::vector<std::uint8_t> alpha = {};        // tRNS of the palette entries
    std::optional<png_uint_32> gray = {};        // tRNS of a gray picture: the transparent level
    std::optional<png_fixed_point> gamma = {};
    bool interlaced = false;
};

void writepng(const std::string& name, const pngform& s, const std::vector<std::uint8_t>& samples)
{
    std::FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_TRUE(f);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bits, s.colourtype,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
    if (!s.alpha.empty())
        png_set_tRNS(png, info, s.alpha.data(), int(s.alpha.size()), nullptr);
    png_color_16 level{0, 0, 0, 0, std::uint16_t(s.gray.value_or(0))};
    if (s.gray)
        png_set_tRNS(png, info, nullptr, 0, &level);
    if (s.gamma)
        png_set_gAMA_fixed(png, info, *s.gamma);
    png_write_info(png, info);
    if (s.bits < 8)
        png_set_packing(png);
    const int channels = s.colourtype == PNG_COLOR_TYPE_RGB ? 3 : s.colourtype == PNG_COLOR_TYPE_RGBA ? 4 : 1;
    std::vector<png_bytep> rows;
    for (int y = 0; y < s.height; y++)
        rows.push_back(const_cast<png_bytep>(samples.data()) + std::size_t(y) * s.width * channels);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// A palette or gray PNG gives the picture its twin gives: the same pixels
// as an RGB or RGBA PNG with the same gamma, as it is and scaled down, and
// the same word of what the picture does not hold of it. Each palette
// below is used in random order over a picture with an odd width, so that
// the packed rows end in part of a byte.
TEST(PngFile, PalettesAndGraysGiveThePictureOfTheirRgbTwin)
{
    std::vector<png_color> sixteen, reordered, fewer, more;
    for (const vga::rgb& c : vga::palette)
        sixteen.push_back({c.r, c.g, c.b});
    reordered = sixteen;
    std::shuffle(reordered.begin(), reordered.end(), std::mt19937(5));
    fewer = {sixteen[4], sixteen[15], sixteen[1]};
    std::mt19937 random(9);
    for (int k = 0; k < 200; k++)
        more.push_back({std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())});
    auto indexed = [](int bits, const std::vector<png_color>& colours) {
        return pngform{.width = 37, .height = 11, .colourtype = PNG_COLOR_TYPE_PALETTE, .bits = bits, .palette = colours};
    };
    auto gray = [](int bits) { return pngform{.width = 37, .height = 11, .colourtype = PNG_COLOR_TYPE_GRAY, .bits = bits}; };
    auto with = [](pngform s, auto change) {
        change(s);
        return s;
    };
    struct {
        const char* name;
        pngform form;
        int levels;  // of the samples drawn at random
    } cases[] = {
        {"the 16 at 4 bits", indexed(4, sixteen), 16},
        {"the 16 reordered", indexed(4, reordered), 16},
        {"the 16 at 8 bits, interlaced", with(indexed(8, sixteen), [](pngform& s) { s.interlaced = true; }), 16},
        {"the 16 reordered, interlaced", with(indexed(4, reordered), [](pngform& s) { s.interlaced = true; }), 16},
        {"three at 2 bits", indexed(2, fewer), 3},
        {"two at 1 bit", indexed(1, {sixteen[0], sixteen[14]}), 2},
        {"200 off the 16", indexed(8, more), 200},
        {"with transparency", with(indexed(4, sixteen), [](pngform& s) { s.alpha = {255, 128, 0, 255, 30}; }), 16},
        {"with a gamma of 1", with(indexed(8, more), [](pngform& s) { s.gamma = 100000; }), 200},
        {"with the gamma of sRGB", with(indexed(4, reordered), [](pngform& s) { s.gamma = 45455; }), 16},
        {"gray at 1 bit", gray(1), 2},
        {"gray at 2 bits", gray(2), 4},
        {"gray at 4 bits", gray(4), 16},
        {"gray at 8 bits", gray(8), 256},
        {"gray at 2 bits, interlaced", with(gray(2), [](pngform& s) { s.interlaced = true; }), 4},
        {"gray with a transparent level", with(gray(8), [](pngform& s) { s.gray = 128; }), 256},
    };
    tempdir dir;
    for (auto& c : cases) {
        const pngform& s = c.form;
        std::vector<std::uint8_t> samples, twin;
        const bool clear = !s.alpha.empty() || s.gray;
        for (int k = 0; k < s.width * s.height; k++) {
            const std::uint8_t v = std::uint8_t(random() % unsigned(c.levels));
            samples.push_back(v);
            png_color rgb{v, v, v};
            if (s.colourtype == PNG_COLOR_TYPE_PALETTE)
                rgb = s.palette[v];
            else
                rgb.red = rgb.green = rgb.blue = std::uint8_t(v * 255 / (c.levels - 1));
            twin.insert(twin.end(), {rgb.red, rgb.green, rgb.blue});
            if (clear)
                twin.push_back(v < s.alpha.size() ? s.alpha[v] : s.gray && v == *s.gray ? 0 : 255);
        }
        writepng("indexed.png", s, samples);
        writepng("twin.png",
                 {.width = s.width, .height = s.height, .colourtype = clear ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                  .bits = 8, .gamma = s.gamma},
                 twin);
        for (pngfile::bounds largest : {pngfile::canvassize, pngfile::bounds{16, 9}}) {  // as it is, and scaled down
            picture indexed, general;
            std::string detail;
            pngfile::loss lost, twinlost;
            ASSERT_EQ(pngfile::read("indexed.png", indexed, detail, lost, pngfile::sizing::fit, largest),
                      pngfile::outcome::read) << c.name << ": " << detail;
            ASSERT_EQ(pngfile::read("twin.png", general, detail, twinlost, pngfile::sizing::fit, largest),
                      pngfile::outcome::read) << c.name << ": " << detail;
            EXPECT_EQ(indexed.width, std::min(s.width, largest.width)) << c.name;
            EXPECT_EQ(indexed.pixels, general.pixels) << c.name << " in " << largest.width;
            EXPECT_EQ(lost, twinlost) << c.name << " in " << largest.width;
        }
    }
}

// Indices beyond a short palette are black, as libpng's expansion makes them.
TEST(PngFile, IndicesBeyondThePaletteAreBlack)
{
    tempdir dir;
    const pngform s{.width = 5, .height = 1, .colourtype = PNG_COLOR_TYPE_PALETTE, .bits = 4,
                    .palette = {{255, 255, 255}, {0xAA, 0, 0}}};
    writepng("short.png", s, {0, 1, 2, 9, 15});
    picture p;
    std::string detail;
    pngfile::loss lost;
    ASSERT_EQ(pngfile::read("short.png", p, detail, lost), pngfile::outcome::read) << detail;
    EXPECT_EQ(p.pixels, (std::vector<std::uint8_t>{15, 4, 0, 0, 0}));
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
