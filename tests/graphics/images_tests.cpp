// Saved images: size, a round trip of an asymmetric picture, placement
// relative to the viewport, clipping and exclusive-or.
#include <gtest/gtest.h>

#include <vector>

#include "tests/graphics/screen.h"
#include "tests/support/support.h"

namespace graphics_test {
namespace {

using Images = fresh;

// An "F" of colour 12 on 1 in a 4 × 5 box at (x, y): mirrors and row order show.
void letter(int x, int y)
{
    static const char* rows[] = {"FFFF", "F...", "FFF.", "F...", "F..."};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            putpixel(x + c, y + r, rows[r][c] == 'F' ? 12 : 1);
}

std::vector<std::uint8_t> saved(int x1, int y1, int x2, int y2)
{
    std::vector<std::uint8_t> buffer(imagesize(x1, y1, x2, y2));
    getimage(x1, y1, x2, y2, buffer.data());
    return buffer;
}

TEST_F(Images, SizeIsAHeaderAndOneBytePerPixel)
{
    EXPECT_EQ(imagesize(10, 10, 13, 14), 4u + 20u);
    EXPECT_EQ(imagesize(13, 14, 10, 10), 4u + 20u);
    EXPECT_EQ(imagesize(0, 0, 639, 479), 4u + 640u * 480u);
}

TEST_F(Images, RoundTripRedrawsThePictureElsewhere)
{
    letter(10, 20);
    const auto buffer = saved(10, 20, 13, 24);
    putimage(200, 100, buffer.data(), 0);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(getpixel(200 + c, 100 + r), getpixel(10 + c, 20 + r)) << c << "," << r;
    EXPECT_EQ(pixels(12).size(), 2u * 10u);
    EXPECT_EQ(getpixel(203, 100), 12);
    EXPECT_EQ(getpixel(203, 102), 1);
}

TEST_F(Images, ViewportMovesAndClipsThePicture)
{
    letter(0, 0);
    const auto buffer = saved(0, 0, 3, 4);
    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    setviewport(100, 50, 635, 450, 1);
    putimage(-2, -1, buffer.data(), 0);   // over the top-left corner: columns 2-3, rows 1-4 show
    putimage(533, 398, buffer.data(), 0); // over the bottom-right corner: columns 0-2, rows 0-2 show
    putimage(-10, 100, buffer.data(), 0); // wholly left of the clip rectangle: nothing shows
    putimage(540, 100, buffer.data(), 0); // wholly right of it
    putimage(100, 401, buffer.data(), 0); // wholly below it
    EXPECT_EQ(drawn(), [] {
        auto shown = rectangle(100, 50, 101, 53);
        shown.merge(rectangle(633, 448, 635, 450));
        return shown;
    }());
    EXPECT_EQ(vga::screen[50][100], 1);   // letter row 1, column 2
    EXPECT_EQ(vga::screen[51][100], 12);  // row 2, column 2
    EXPECT_EQ(vga::screen[448][635], 12); // row 0, column 2
    EXPECT_EQ(vga::screen[449][635], 1);  // row 1, column 2

    const auto inside = saved(0, 0, 1, 3);
    int w = inside[0] | inside[1] << 8, h = inside[2] | inside[3] << 8;
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(inside[4], 1);
    EXPECT_EQ(inside[4 + 2], 12);
}

TEST_F(Images, ExclusiveOrTwiceRestoresTheScreen)
{
    letter(10, 10);
    const auto buffer = saved(10, 10, 13, 14);
    pattern();
    const auto before = testing_support::screen();
    putimage(300, 200, buffer.data(), 1);
    EXPECT_EQ(vga::screen[200][300], before[200 * vga::width + 300] ^ 12);
    putimage(300, 200, buffer.data(), 1);
    EXPECT_EQ(testing_support::screen(), before);
}

}  // namespace
}  // namespace graphics_test
