// tavrin-convert: pictures to PNG and BMP and back, and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>

#include "tests/support/support.h"

namespace {

using namespace testing_support;

int convert(const std::string& args)
{
    int status = std::system((bindir() + "/tavrin-convert " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A 3 × 2 picture, column by column: red, white / blue, green / black, yellow.
std::vector<std::uint8_t> smalldump()
{
    return {'2', 13, 10, '1', 13, 10, 28 + 4, 28 + 15, 28 + 1, 28 + 2, 28 + 0, 28 + 14};
}

TEST(Convert, PictureToPngKeepsColourNumbersAndComesBack)
{
    tempdir dir;
    writefile("small.dat", smalldump());
    ASSERT_EQ(convert("small.dat small.png"), 0);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(readpng("small.png", pixels, w, h));
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{4, 1, 0, 15, 2, 14}));
    ASSERT_EQ(convert("small.png back.dat"), 0);
    EXPECT_EQ(readfile("back.dat"), smalldump());
}

TEST(Convert, BmpRowsArePaddedToFourBytes)
{
    tempdir dir;
    writefile("small.dat", smalldump());
    ASSERT_EQ(convert("small.dat small.bmp"), 0);
    std::vector<std::uint8_t> bmp = readfile("small.bmp");
    ASSERT_EQ(bmp.size(), 1078u + 2 * 4);
    auto field = [&](std::size_t at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24; };
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(field(2), 1078 + 2 * 4);
    EXPECT_EQ(field(18), 3);
    EXPECT_EQ(field(22), 2);
    // Readers take the pixels from right behind the colour table whose size the header gives.
    EXPECT_EQ(field(10), 14 + 40 + 4 * field(46));
    // The table in blue, green, red order: colour 4 is red, colour 14 yellow.
    EXPECT_EQ(field(54 + 4 * 4), 0xAA0000);
    EXPECT_EQ(field(54 + 4 * 14), 0xFFFF55);
    // Bottom row first (white, green, yellow, one byte of padding), then the top row.
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 1078, bmp.end()),
              (std::vector<std::uint8_t>{15, 2, 14, 0, 4, 1, 0, 0}));
}

TEST(Convert, RefusesWhatItCannotReadAndWritesNothing)
{
    tempdir dir;
    writefile("garbage.dat", std::string("not a picture"));
    std::vector<std::uint8_t> cut = smalldump();
    cut.resize(cut.size() - 2);
    writefile("cut.dat", cut);
    for (const char* args : {"missing.dat out.png", "garbage.dat out.png", "cut.dat out.png", "garbage.dat out.txt",
                             "garbage.dat"}) {
        EXPECT_NE(convert(args), 0) << args;
        EXPECT_FALSE(exists("out.png")) << args;
    }
}

TEST(Convert, RefusesPngLargerThanTheCanvas)
{
    tempdir dir;
    const std::string header = "536\r\n0\r\n";  // one row of 537 grey pixels
    std::vector<std::uint8_t> wide(header.size() + 537, 28 + 7);
    std::copy(header.begin(), header.end(), wide.begin());
    writefile("wide.dat", wide);
    ASSERT_EQ(convert("wide.dat wide.png"), 0);
    EXPECT_NE(convert("wide.png wide2.dat"), 0);
    EXPECT_FALSE(exists("wide2.dat"));
}

}  // namespace
