// The page's own GIF writer, which giflib cannot stand in for there, read
// back by giflib: the frames laid where they were given, with their delays
// and the 16 colours, through a picture long enough to fill LZW's table
// and start it again, on pixels that leave it no long strings to find.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "aids/gifwriter.h"
#include "machine/palette.h"

namespace {

TEST(PageGif, GiflibReadsTheFramesItWasGiven)
{
    const std::string file = testing::TempDir() + "pagegif-film.gif";
    constexpr int width = 300, height = 200;
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(width * height), patch(40 * 30, 12);
    for (auto& p : noise)
        p = std::uint8_t(random() % 16);
    gifwriter::film film;
    std::string error;
    ASSERT_TRUE(film.open(file, width, height, error)) << error;
    ASSERT_TRUE(film.add(0, 0, width, height, noise.data(), 10));
    ASSERT_TRUE(film.add(17, 23, 40, 30, patch.data(), 200));
    ASSERT_TRUE(film.close(error)) << error;

    int code = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &code);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, width);
    ASSERT_EQ(gif->ImageCount, 2);
    ASSERT_EQ(gif->SColorMap->ColorCount, 16);
    for (int c = 0; c < 16; c++)
        EXPECT_EQ(gif->SColorMap->Colors[c].Green, vga::palette[c].g);
    const SavedImage& first = gif->SavedImages[0];
    EXPECT_TRUE(std::equal(noise.begin(), noise.end(), first.RasterBits));
    const SavedImage& second = gif->SavedImages[1];
    EXPECT_EQ(second.ImageDesc.Left, 17);
    EXPECT_EQ(second.ImageDesc.Top, 23);
    EXPECT_EQ(second.ImageDesc.Width, 40);
    EXPECT_TRUE(std::equal(patch.begin(), patch.end(), second.RasterBits));
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, 1, &control);
    EXPECT_EQ(control.DelayTime, 200);
    EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    DGifCloseFile(gif, &code);
    std::remove(file.c_str());
}

}  // namespace
