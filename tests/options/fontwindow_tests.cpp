// Choose Fonts: two picks of any kind close it, one press held past the
// pause after a pick counts twice, other presses do nothing, and each
// sample is written in its own font.
#include "tests/options/options.h"

namespace options_test {
namespace {

using FontWindow = withscreen;

struct picks {
    const char* what;
    std::string presses;
    int font, fontsize;  // afterwards; they start at 2 and 4
};

// Font 5 at (350,192), font 3 at (350,162), font 8 at (250,252), font 11 at
// (350,282); size 7 at (308,337), size 2 at (228,337), size 9 at (340,337).
const picks cases[] = {
    {"a font, then a size", click(350, 192) + click(308, 337), 5, 7},
    {"a size, then a font", click(308, 337) + click(350, 192), 5, 7},
    {"two fonts", click(350, 162) + click(250, 252), 8, 4},
    {"two sizes", click(228, 337) + click(340, 337), 2, 9},
    {"one press held past the pause", hold(350, 282, 400), 11, 4},
    {"the close box, the title, a border, the right button and the window's body first",
     click(396, 108) + click(250, 110) + click(205, 130) + rightclick(308, 337) + click(385, 337) + click(350, 192) +
         click(308, 337),
     5, 7},
};

TEST_F(FontWindow, FontPicks)
{
    using namespace tavrin;
    for (const picks& p : cases) {
        SCOPED_TRACE(p.what);
        font = 2;
        fontsize = 4;
        EXPECT_TRUE(restores(p.presses, tavrin::fontwindow));
        EXPECT_EQ(font, p.font);
        EXPECT_EQ(fontsize, p.fontsize);
        EXPECT_EQ(loopmain, 1);
        EXPECT_EQ(fontwc, 0);
    }
}

// The pixels of a 96×26 button face with its corner at (x, y).
std::vector<std::uint8_t> face(const std::vector<std::uint8_t>& shot, int width, int x, int y)
{
    std::vector<std::uint8_t> pixels;
    for (int r = 0; r <= 25; r++)
        for (int c = 0; c <= 95; c++)
            pixels.push_back(shot[std::size_t(y + r) * width + x + c]);
    return pixels;
}

// The screen shot with Choose Fonts open, which two picks then close.
std::vector<std::uint8_t> openwindow(int& width)
{
    replay::begin("wait 50\nshot fonts.png\n" + click(350, 192) + click(308, 337));
    tavrin::fontwindow();
    return shot("fonts.png", width);
}

TEST_F(FontWindow, SamplesInTheirOwnFonts)
{
    int width = 0;
    auto pixels = openwindow(width);
    ASSERT_FALSE(pixels.empty());
    auto font0 = face(pixels, width, 205, 120), font3 = face(pixels, width, 305, 150);
    EXPECT_EQ(face(pixels, width, 305, 240), font3);  // font 9 shown in font 3
    EXPECT_EQ(face(pixels, width, 205, 270), font3);  // font 10 shown in font 3
    EXPECT_EQ(face(pixels, width, 305, 270), font0);  // font 11: the library's fallback
    EXPECT_NE(font3, font0);
    EXPECT_NE(face(pixels, width, 205, 240), font3);  // font 8 is a font of its own
}

// Every sample and size label lies inside its own button: its bevel whole,
// the label's ink on the face within.
TEST_F(FontWindow, SamplesInsideTheirButtons)
{
    int width = 0;
    auto pixels = openwindow(width);
    ASSERT_FALSE(pixels.empty());
    auto at = [&](int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; };
    for (int id = tavrin::id::firstfont; id <= tavrin::id::lastsize; id++) {
        SCOPED_TRACE("id " + std::to_string(id));
        const std::int16_t* r = tavrin::buttons[id];
        int ink = 0;
        for (int y = r[1]; y <= r[3]; y++)
            for (int x = r[0]; x <= r[2]; x++) {
                const bool light = (y == r[1] && x < r[2]) || (x == r[0] && y < r[3]);
                const bool dark = x == r[2] || y == r[3];
                if (light || dark) {
                    ASSERT_EQ(at(x, y), light ? 15 : 8) << x << "," << y;
                }
                ink += at(x, y) == 0;
            }
        EXPECT_GT(ink, 3);
    }
}

}  // namespace
}  // namespace options_test
