// Pictures Tavrin does not hold exactly, through the program's main loop:
// File > Save never replaces a PNG of more colours than the 16, with
// transparency or larger than the canvas, nor a file that is no picture or
// not a whole one; it says why, and Save As with the name typed anew goes
// through. A picture it holds exactly saves as ever, a missing one is made.
// A PNG larger than the canvas opens scaled down, each pixel the average of
// those it covers, and the user is told once.
#include <png.h>

#include <filesystem>

#include "editor/dialogs.h"
#include "tests/undo/program.h"

namespace {

using namespace undotest;
using testing_support::readfile;
using testing_support::readpng;
using testing_support::writefile;
using testing_support::writergba;
using bytes = std::vector<std::uint8_t>;

const std::string pressok = "move 170 150\nwait 20\ndown\nwait 30\nup\nwait 150\n";

std::string typed(const std::string& name)
{
    return "type " + name + "\nkey enter\nwait 100\n";
}

// A shot of the message box while it shows, then OK.
std::string told(const std::string& shot)
{
    return "wait 100\nshot " + shot + "\n" + pressok;
}

// An RGBA picture, every pixel from f(x, y) as 0xRRGGBBAA.
template <class F>
void rgba(const std::string& name, int width, int height, F f)
{
    bytes pixels;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            std::uint32_t c = f(x, y);
            pixels.insert(pixels.end(), {std::uint8_t(c >> 24), std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
        }
    writergba(name, width, height, pixels);
}

class Imports : public program {
protected:
    void SetUp() override
    {
        program::SetUp();
        std::filesystem::create_directory("shots");
    }

    // The box of say(text) as the screen shows it now, against the same region of the shot.
    bool shows(const std::string& shotname, const std::string& text)
    {
        const bytes before = testing_support::screen();
        replay::begin("wait 50\nshot shots/expected.png\n" + pressok);
        tavrin::say(text.c_str());
        bytes want, got;
        int w = 0, h = 0;
        if (!readpng("shots/expected.png", want, w, h) || !readpng(shotname, got, w, h))
            return false;
        settextstyle(2, 0, 4);
        const int right = 170 + textwidth(text.c_str());
        for (int y = 100; y <= 160; y++)
            for (int x = 150; x <= right; x++)
                if (want[std::size_t(y) * 640 + x] != got[std::size_t(y) * 640 + x])
                    return false;
        return testing_support::screen() == before;
    }
};

TEST_F(Imports, SaveNeverReplacesAPictureTavrinCannotHoldExactly)
{
    const std::uint32_t red = 0xAA0000FF, blue = 0x0000AAFF;
    rgba("photo.png", 40, 30, [](int x, int y) { return std::uint32_t(x * 6) << 24 | std::uint32_t(y * 8) << 16 | 0x40FF; });
    rgba("glass.png", 40, 30, [&](int x, int) { return x < 20 ? red : 0x0000AA80; });
    rgba("large.png", 600, 450, [&](int x, int) { return x < 300 ? red : blue; });
    rgba("exact.png", 40, 30, [&](int x, int) { return x < 20 ? red : blue; });
    writefile("notes.txt", std::string("shopping: eggs, milk\n"));
    writefile("short.dat", std::string("9\r\n9\r\n\x20\x20\x20"));
    const struct {
        const char* name;
        const char* opening;  // what Open says, nullptr for nothing
        const char* saving;   // what Save says, nullptr when it saves
    } cases[] = {
        {"photo.png", nullptr, "photo.png has more colours: use Save As"},
        {"glass.png", nullptr, "glass.png has transparency: use Save As"},
        {"large.png", "large.png was scaled down to fit the canvas", "large.png is larger than the canvas: use Save As"},
        {"notes.txt", "not a picture", "notes.txt is not a picture: use Save As"},
        {"short.dat", nullptr, "short.dat is not a whole picture: use Save As"},
        {"exact.png", nullptr, nullptr},
        {"missing.dat", "file not found", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const bytes before = readfile(c.name);
        run(fileitem(60, typed(c.name) + (c.opening ? told("shots/open.png") : "")) + "wait 100\n" +
            fileitem(80, c.saving ? told("shots/save.png") : "wait 100\n"));
        EXPECT_STREQ(tavrin::savename, c.name);
        if (c.opening) {
            EXPECT_TRUE(shows("shots/open.png", c.opening)) << c.opening;
        }
        if (!c.saving) {
            EXPECT_NE(readfile(c.name), before) << "not saved";
            continue;
        }
        EXPECT_TRUE(shows("shots/save.png", c.saving)) << c.saving;
        EXPECT_EQ(readfile(c.name), before) << "the file was replaced";

        // The user's word: the name typed anew.
        tavrin::loopmain = 1;  // the press that ended the last run ended the loop
        run(fileitem(95, typed(c.name)));
        EXPECT_NE(readfile(c.name), before) << "Save As did not save";
    }
}

// 1072 × 802 pixels, twice the canvas: black and white pixels in a
// checkerboard on the left (grey on average, neither black nor white),
// blue on the right; and a band as wide and half as high, which keeps its
// aspect and leaves the canvas below it as it was.
TEST_F(Imports, ALargePngOpensScaledDownAndTheUserIsToldOnce)
{
    rgba("twice.png", 1072, 802, [](int x, int y) {
        return x >= 536 ? 0x0000AAFFu : (x + y) % 2 ? 0xFFFFFFFFu : 0x000000FFu;
    });
    rgba("band.png", 1072, 401, [](int, int) { return 0xAA0000FFu; });
    run(fileitem(60, typed("twice.png") + told("shots/told.png")) + "wait 200\nshot shots/after.png\n");
    EXPECT_TRUE(shows("shots/told.png", "twice.png was scaled down to fit the canvas"));
    bytes shot;
    int w = 0, h = 0;
    ASSERT_TRUE(readpng("shots/after.png", shot, w, h));
    EXPECT_NE(shot[108 * 640 + 151], 1) << "the message came again";
    const picture c = canvasof(shot);
    auto at = [&](int x, int y) { return c[std::size_t(y) * 536 + std::size_t(x)]; };
    EXPECT_EQ(at(0, 0), 7) << "the average of black and white";
    EXPECT_EQ(at(267, 400), 7);
    EXPECT_EQ(at(268, 0), 1);
    EXPECT_EQ(at(535, 400), 1);

    SetUp();
    for (int x = 100; x <= 635; x++)  // green, where the band does not reach
        for (int y = 50; y <= 450; y++)
            putpixel(x, y, 2);
    run(fileitem(60, typed("band.png") + pressok) + "wait 200\n");
    const picture after = canvas();
    EXPECT_EQ(after[std::size_t(200) * 536 + 535], 4) << "the band's last row";
    EXPECT_EQ(after[std::size_t(201) * 536], 2) << "below the band";
}

}  // namespace
