// BMP import and export: the checks and their codes in order, the two row
// layouts, the colour table both ways, clipping to the canvas, files that
// end early, the export's exact bytes and the template it starts from.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bmp/bmp.h"
#include "core/loop.h"
#include "core/state.h"
#include "editor/mainscreen.h"
#include "machine/assets.h"
#include "tests/support/filefaults.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/support/support.h"

namespace {

using bytes = std::vector<std::uint8_t>;
using testing_support::readfile;
using testing_support::screen;
using testing_support::writefile;

// Screen colour and the palette index that stands for it in a BMP file.
constexpr int colourtable[16][2] = {
    {0, 0}, {1, 12}, {2, 4}, {3, 5}, {4, 16}, {5, 7}, {6, 13}, {7, 15},
    {8, 1}, {9, 10}, {10, 18}, {11, 24}, {12, 2}, {13, 21}, {14, 22}, {15, 14},
};

int indexof(int colour)
{
    return colourtable[colour][1];
}

int at(const bytes& p, int x, int y)
{
    return p[y * vga::width + x];
}

void put16(bytes& b, std::size_t offset, unsigned v)
{
    b[offset] = std::uint8_t(v);
    b[offset + 1] = std::uint8_t(v >> 8);
}

// An 8-bit BMP as an image tool writes it: rows padded to four bytes, bottom
// row first, pixel (column, row from the top) given by index(); the size
// byte is the file size's unless one is forced.
template <typename F>
bytes bmpfile(unsigned width, unsigned height, F index, int sizebyte = -1)
{
    unsigned row = (width + 3) / 4 * 4;
    bytes b(1078, 0);
    b[0] = 'B';
    b[1] = 'M';
    unsigned size = 1078 + row * height;
    put16(b, 2, size & 0xFFFF);
    put16(b, 4, size >> 16);
    b[10] = 1078 & 255;
    b[11] = 1078 >> 8;
    b[14] = 40;
    put16(b, 18, width);
    put16(b, 22, height);
    b[26] = 1;
    b[28] = 8;
    if (sizebyte >= 0)
        b[2] = std::uint8_t(sizebyte);
    for (unsigned r = height; r-- > 0;)
        for (unsigned c = 0; c < row; c++)
            b.push_back(std::uint8_t(index(c, r)));
    return b;
}

// Colour of picture pixel (c, r): every entry of the table, in no simple order.
int colourat(unsigned c, unsigned r)
{
    return (c * 5 + r * 3 + (c * r) / 7) % 16;
}

int indexat(unsigned c, unsigned r)
{
    return indexof(colourat(c, r));
}

// The screen painted with a pattern in which the canvas viewport is set, as
// the BMP button sets it around the import.
class BmpImport : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetprogram();
        for (int y = 0; y < vga::height; y++)
            for (int x = 0; x < vga::width; x++)
                putpixel(x, y, (x ^ y) & 15);
        before = screen();
    }

    int load(const bytes& file)
    {
        writefile("picture.bmp", file);
        setviewport(100, 50, 635, 450, 1);
        int result = tavrin::BMPload(100, 50, "picture.bmp");
        setviewport(0, 0, 639, 479, 1);
        return result;
    }

    // Screen rectangle (x1,y1)-(x2,y2) holds colour(column, row) relative to
    // its corner, and everything else what it held before.
    template <typename F>
    void expectdrawn(int x1, int y1, int x2, int y2, F colour)
    {
        bytes after = screen();
        int wrong = 0;
        for (int y = 0; y < vga::height; y++)
            for (int x = 0; x < vga::width; x++) {
                bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                int expected = inside ? colour(x - x1, y - y1) : at(before, x, y);
                if (at(after, x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << at(after, x, y) << ", expected " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }

    testing_support::tempdir dir;
    bytes before;
};

TEST_F(BmpImport, RejectsInTheOrderOfItsChecksAndDrawsNothing)
{
    auto plain = [](unsigned, unsigned) { return 22; };
    bytes notbm = bmpfile(10, 10, plain, 251);
    notbm[1] = 'X';
    struct {
        const char* what;
        bytes file;
        int result;
    } cases[] = {
        {"empty file", {}, -2},
        {"not BM, size byte wrong too", notbm, -2},
        {"only BM", {'B', 'M'}, -3},
        {"size byte 251", bmpfile(10, 10, plain, 251), -3},
        {"size byte 251, too wide too", bmpfile(700, 1, plain, 251), -3},
        {"width 601", bmpfile(601, 1, plain, 70), -4},
        {"height 401", bmpfile(1, 401, plain, 70), -4},
        {"width 65535", bmpfile(65535, 0, plain, 70), -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(load(c.file), c.result);
        EXPECT_EQ(screen(), before);
    }
    EXPECT_EQ(tavrin::BMPload(100, 50, "missing.bmp"), -1);
    EXPECT_EQ(screen(), before);
}

TEST_F(BmpImport, DrawsRowsOfWidthBytesWithSizeByte70)
{
    bytes file = bmpfile(100, 100, indexat);
    ASSERT_EQ(file[2], 70);
    EXPECT_EQ(load(file), 0);
    expectdrawn(100, 50, 199, 149, colourat);
}

TEST_F(BmpImport, DrawsOneColumnMoreAndSkipsOneByteWithSizeByte250)
{
    // Rows of 12 bytes: ten pixels, the eleventh column, then a skipped byte.
    auto index = [](unsigned c, unsigned r) { return c < 10 ? indexat(c, r) : c == 10 ? indexof(r % 16) : indexof(15 - r % 16); };
    bytes file = bmpfile(10, 59, index);
    ASSERT_EQ(file[2], 250);
    EXPECT_EQ(load(file), 0);
    expectdrawn(100, 50, 110, 108, [](int c, int r) { return c < 10 ? colourat(c, r) : r % 16; });
}

TEST_F(BmpImport, TakesOtherByteValuesAsTheColourItself)
{
    constexpr int unmapped[] = {3, 6, 8, 9, 11};
    EXPECT_EQ(load(bmpfile(5, 1, [&](unsigned c, unsigned) { return c < 5 ? unmapped[c] : 0; }, 70)), 0);
    expectdrawn(100, 50, 104, 50, [&](int c, int) { return unmapped[c]; });
}

TEST_F(BmpImport, TakesTheLargestPictureAndClipsItToTheCanvas)
{
    EXPECT_EQ(load(bmpfile(600, 400, indexat, 70)), 0);
    expectdrawn(100, 50, 635, 449, colourat);
}

TEST_F(BmpImport, FileEndingEarlyFillsTheRestWithTheLastByteColour)
{
    // 100 x 100 with rows of 100 bytes, cut after one and a half rows: the
    // bottom row and half the next are the picture's, the rest is red.
    bytes file = bmpfile(100, 100, [](unsigned c, unsigned r) { return r == 98 && c == 49 ? indexof(4) : indexat(c, r); });
    file.resize(1078 + 150);
    EXPECT_EQ(load(file), 0);
    expectdrawn(100, 50, 199, 149, [](int c, int r) {
        bool read = r == 99 || (r == 98 && c < 50);
        return read && !(r == 98 && c == 49) ? colourat(c, r) : 4;
    });
}

TEST_F(BmpImport, FileEndingBeforeItsPixelsIsDrawnBlack)
{
    bytes file = bmpfile(20, 10, indexat, 70);
    file.resize(600);
    EXPECT_EQ(load(file), 0);
    expectdrawn(100, 50, 119, 59, [](int, int) { return 0; });
}

// The screen region (100,50)-(109,58) painted with every colour.
class BmpExport : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetprogram();
        for (int y = 0; y < vga::height; y++)
            for (int x = 0; x < vga::width; x++)
                putpixel(x, y, colourat(x, y));
    }
    testing_support::tempdir dir;
};

TEST_F(BmpExport, WritesTheTemplateHeaderAndRowsBottomUp)
{
    ASSERT_EQ(tavrin::BMPsave(100, 50, 109, 58, "out.bmp"), 0);
    bytes file = readfile("out.bmp");
    bytes electron = readfile(findasset("electron.bmp"));
    ASSERT_GE(electron.size(), 1078u);
    ASSERT_EQ(file.size(), 1078u + 9 * 12);
    bytes header = electron;
    header.resize(1078);
    put16(header, 18, 10);
    put16(header, 22, 9);
    EXPECT_EQ(bytes(file.begin(), file.begin() + 1078), header);
    for (int k = 0; k < 9; k++) {
        bytes row;
        for (int x = 100; x <= 109; x++)
            row.push_back(std::uint8_t(indexof(colourat(x, 58 - k))));
        row.push_back(row.back());
        row.push_back(0);
        EXPECT_EQ(bytes(file.begin() + 1078 + 12 * k, file.begin() + 1078 + 12 * (k + 1)), row) << "stored row " << k;
    }
}

TEST_F(BmpExport, ReadsBackPixelForPixelWithTheLastColumnRepeated)
{
    ASSERT_EQ(tavrin::BMPsave(100, 50, 140, 80, "round.bmp"), 0);
    bytes saved = screen();
    for (int y = 50; y <= 450; y++)
        for (int x = 100; x <= 635; x++)
            putpixel(x, y, 15);
    setviewport(100, 50, 635, 450, 1);
    EXPECT_EQ(tavrin::BMPload(100, 50, "round.bmp"), 0);
    setviewport(0, 0, 639, 479, 1);
    bytes after = screen();
    for (int y = 50; y <= 80; y++) {
        for (int x = 100; x <= 140; x++)
            EXPECT_EQ(at(after, x, y), at(saved, x, y)) << x << "," << y;
        EXPECT_EQ(at(after, 141, y), at(saved, 140, y)) << y;
        EXPECT_EQ(at(after, 142, y), 15) << y;
    }
    EXPECT_EQ(at(after, 100, 81), 15);
}

TEST_F(BmpExport, TheTemplateIsAPaletteBmpOfTheScreenColours)
{
    bytes t = readfile(findasset("electron.bmp"));
    ASSERT_GE(t.size(), 1078u);
    EXPECT_EQ(t[0], 'B');
    EXPECT_EQ(t[1], 'M');
    EXPECT_EQ(t[2], 250);
    unsigned size = t[2] | t[3] << 8 | t[4] << 16 | unsigned(t[5]) << 24;
    EXPECT_EQ(size, t.size());
    EXPECT_EQ(t[10] | t[11] << 8, 1078);
    EXPECT_EQ(t[28], 8);
    EXPECT_EQ(t[20] | t[21], 0);
    EXPECT_EQ(t[24] | t[25], 0);
    constexpr std::uint32_t rgb[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    std::uint32_t expected[256] = {};
    for (auto [colour, index] : colourtable)
        expected[index] = rgb[colour];
    for (int i = 0; i < 256; i++) {
        const std::uint8_t* e = &t[54 + 4 * i];
        EXPECT_EQ(std::uint32_t(e[2] << 16 | e[1] << 8 | e[0]), expected[i]) << "palette entry " << i;
    }
}

// A template that cannot be read whole, or a region given corners reversed,
// fails and leaves the earlier file as it was.
TEST_F(BmpExport, FailsAndKeepsTheOldFile)
{
    enum { missing, shorttemplate, reversed };
    for (int fault : {missing, shorttemplate, reversed}) {
        SCOPED_TRACE(fault);
        writefile("out.bmp", "old");
        if (fault == missing)
            filefaults::failnext(filefaults::open);
        if (fault == shorttemplate)
            writefile("electron.bmp", bytes(1077, 0));
        int x1 = fault == reversed ? 99 : 109;
        EXPECT_EQ(tavrin::BMPsave(100, 50, x1, 58, "out.bmp"), -1);
        filefaults::clear();
        EXPECT_EQ(readfile("out.bmp"), bytes({'o', 'l', 'd'}));
        EXPECT_FALSE(testing_support::exists("out.bmp~"));
        std::remove("electron.bmp");
    }
}

// The BMP button: Enter as the first key imports nothing and leaves the
// button drawn sunk.
TEST(BmpButton, EmptyNameReturnsAtOnceWithTheButtonSunk)
{
    testing_support::tempdir dir;
    testing_support::resetprogram();
    replay::begin("");
    tavrin::start();
    tavrin::toolset(tavrin::id::bmp);
    bytes before = screen();
    replay::begin("key enter");
    tavrin::search(tavrin::id::bmp);
    EXPECT_EQ(tavrin::yotext[0], 0);
    EXPECT_EQ(screen(), before);
}

}  // namespace
