// The window's arithmetic: the scale it opens at, where the picture sits in
// a window of any size, how pointer positions map back onto the screen, and
// the speaker's quantised frequencies.
#include <gtest/gtest.h>

#include <array>

#include "platform/sdl/audio.h"
#include "platform/sdl/geometry.h"

namespace {

TEST(WindowParts, OpensAtTheLargestWholeScaleThatFitsTheUsableDesktop)
{
    struct desk {
        int w, h, scale;
    };
    for (desk d : {desk{1920, 1040, 2}, desk{1280, 1024, 2}, desk{1279, 1024, 1}, desk{1280, 959, 1},
                   desk{3840, 2100, 4}, desk{800, 600, 1}, desk{320, 200, 1}})
        EXPECT_EQ(window::scalefor(d.w, d.h), d.scale) << d.w << "x" << d.h;
}

TEST(WindowParts, LetterboxesAtAWholeScaleAndShrinksOnlyBelowTheScreensSize)
{
    struct box {
        int w, h;
        window::area picture;
    };
    for (box b : {box{640, 480, {0, 0, 640, 480}}, box{1400, 1000, {60, 20, 1280, 960}},
                  box{1919, 1080, {319, 60, 1280, 960}}, box{1920, 1440, {0, 0, 1920, 1440}},
                  box{641, 2000, {0, 760, 640, 480}}, box{320, 480, {0, 120, 320, 240}},
                  box{1000, 300, {300, 0, 400, 300}}}) {
        window::area a = window::letterbox(b.w, b.h);
        EXPECT_EQ((std::array{a.x, a.y, a.w, a.h}),
                  (std::array{b.picture.x, b.picture.y, b.picture.w, b.picture.h}))
            << b.w << "x" << b.h;
    }
}

TEST(WindowParts, MapsEveryOutputPixelOfThePictureOntoItsScreenPixel)
{
    struct point {
        window::area picture;
        double px, py;
        int x, y;
    };
    for (point p : {point{{60, 20, 1280, 960}, 60, 20, 0, 0}, point{{60, 20, 1280, 960}, 61.9, 21.9, 0, 0},
                    point{{60, 20, 1280, 960}, 62, 22, 1, 1}, point{{60, 20, 1280, 960}, 1339, 979, 639, 479},
                    point{{60, 20, 1280, 960}, 1340, 980, 640, 480}, point{{60, 20, 1280, 960}, 59, 19, -1, -1},
                    point{{0, 120, 320, 240}, 319, 359, 638, 478}}) {
        int x, y;
        window::toscreen(p.picture, p.px, p.py, x, y);
        EXPECT_EQ(x, p.x) << p.px;
        EXPECT_EQ(y, p.y) << p.py;
    }
}

TEST(WindowParts, TheSpeakerPlaysWhatThePCTimersDivisorMakes)
{
    struct tone {
        unsigned hz;
        double played;
    };
    for (tone t : {tone{0, 0}, tone{19, 1193182.0 / 62799}, tone{1000, 1193182.0 / 1193}, tone{1270, 1193182.0 / 939},
                   tone{15000, 1193182.0 / 79}, tone{20000, 1193182.0 / 59}, tone{20001, 0}, tone{65526, 0}})
        EXPECT_DOUBLE_EQ(audio::pitch(t.hz), t.played) << t.hz;
}

}  // namespace
