// The event loop over the main screen's ids: strict hit tests, only the left
// button alone counts, press feedback, the palette pick, the canvas test and
// the close box's exit code.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/loop.h"
#include "core/state.h"
#include "editor/mainscreen.h"
#include "frontends/replay/replay.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;
namespace id = tavrin::id;

std::string press(int x, int y)
{
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown\nwait 10\nup\nwait 5\n";
}

std::string rightpress(int x, int y)
{
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nrdown\nwait 10\nrup\nwait 5\n";
}

std::string bothpress(int x, int y)
{
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown\nrdown\nwait 10\nup\nrup\nwait 5\n";
}

// The main screen with its loop run over a script. The loop ends through a
// press on row 34, registered on the window body below the canvas, after a
// shot of the screen as the script's presses left it.
class MainLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetprogram();
        tavrin::start();
        before = screen();
    }

    std::vector<std::uint8_t> run(const std::string& script)
    {
        tavrin::ba(200, 460, 210, 470, tavrin::id::fillon);
        replay::begin(script + "shot after.png\n" + press(205, 465));
        tavrin::loop(tavrin::id::none, tavrin::id::fillon);
        std::vector<std::uint8_t> shot;
        int width = 0, height = 0;
        EXPECT_TRUE(readpng("after.png", shot, width, height));
        return shot;
    }

    tempdir dir;
    std::vector<std::uint8_t> before;
};

// A button's look, "raised", "sunk" or "other", from its corners and the middles of its edges.
std::string bevel(const std::vector<std::uint8_t>& s, int id)
{
    const std::int16_t* r = tavrin::buttons[id];
    auto at = [&](int x, int y) { return s[std::size_t(y) * 640 + std::size_t(x)]; };
    const int mx = (r[0] + r[2]) / 2, my = (r[1] + r[3]) / 2;
    const std::array<int, 8> edges = {at(r[0], r[1]), at(mx, r[1]), at(r[0], my), at(r[2], r[1]),
                                      at(r[2], my),   at(r[0], r[3]), at(mx, r[3]), at(r[2], r[3])};
    if (edges == std::array<int, 8>{15, 15, 15, 8, 8, 8, 8, 8})
        return "raised";
    if (edges == std::array<int, 8>{0, 0, 0, 15, 15, 15, 15, 15})
        return "sunk";
    return "other";
}

struct presscase {
    const char* what;
    std::string script;
    std::int16_t fncbefore;
    int sunk;             // the one tool or menu button drawn sunk afterwards, 0 for none
    std::uint16_t icolor;
    std::int16_t fncafter;
};

TEST_F(MainLoop, Presses)
{
    const presscase cases[] = {
        {"blank, just inside its top-left", press(6, 251), 0, id::firstblank, 0, 0},
        {"blank, just inside its bottom-right", press(44, 264), 0, id::firstblank, 0, 0},
        {"blank's left border", press(5, 257), 0, 0, 0, 0},
        {"blank's right border", press(45, 257), 0, 0, 0, 0},
        {"blank's top border", press(20, 250), 0, 0, 0, 0},
        {"blank's bottom border", press(20, 265), 0, 0, 0, 0},
        {"last blank, just inside its top-left", press(51, 291), 0, id::lastblank, 0, 0},
        {"last blank, just inside its bottom-right", press(94, 304), 0, id::lastblank, 0, 0},
        {"last blank's right border", press(95, 300), 0, 0, 0, 0},
        {"gap between two buttons", press(47, 257), 0, 0, 0, 0},
        {"id 0's point", press(0, 0), 0, 0, 0, 0},
        {"blank keeps the chosen tool", press(20, 277), id::box, 27, 0, id::box},
        {"tool button: remembered, the blank raised again", press(20, 257) + press(20, 237), 0, id::change, 0, id::change},
        {"palette cell 1", press(16, 405), 0, 0, 1, 0},
        {"palette cell 15", press(84, 419), 0, 0, 15, 0},
        {"palette's right border", press(85, 415), 0, 0, 0, 0},
        {"palette's bottom border", press(50, 420), 0, 0, 0, 0},
        {"palette leaves the tool bar as it is", press(20, 257) + press(45, 415), 0, id::firstblank, 12, 0},
        {"canvas before any tool", press(300, 250) + press(101, 51), 0, 0, 0, 0},
        {"right button on a blank", rightpress(20, 257), 0, 0, 0, 0},
        {"both buttons on a blank", bothpress(20, 257), 0, 0, 0, 0},
        {"right button on the palette", rightpress(16, 405), 0, 0, 0, 0},
        {"both buttons on Change", bothpress(20, 237), 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetprogram();
        tavrin::start();
        tavrin::fnc = c.fncbefore;
        const auto after = run(c.script);
        ASSERT_EQ(after.size(), before.size());
        for (int no = id::file; no <= id::lastblank; no++)
            EXPECT_EQ(bevel(after, no), no == c.sunk ? "sunk" : "raised") << "button " << no;
        EXPECT_EQ(tavrin::icolor, c.icolor);
        EXPECT_EQ(tavrin::fnc, c.fncafter);
        int wrong = 0;  // pixels of the colour box off the swatch's colour or the black frame
        for (int y = 430; y <= 450; y++)
            for (int x = 5; x <= 85; x++) {
                const bool swatch = x >= 7 && x <= 83 && y >= 432 && y <= 448;
                wrong += after[std::size_t(y) * 640 + std::size_t(x)] != (swatch ? c.icolor : 0);
            }
        EXPECT_EQ(wrong, 0);
        if (c.sunk == 0 && c.icolor == 0) {
            EXPECT_TRUE(after == before) << "the screen changed";
        }
    }
}

TEST(ImageArea, StrictlyInsideTheCanvas)
{
    struct point {
        int x, y, inside;
    };
    const point points[] = {{101, 51, 1},  {634, 449, 1}, {100, 200, 0}, {635, 200, 0},
                            {300, 50, 0},  {300, 450, 0}, {101, 449, 1}, {634, 51, 1}};
    const char* held[] = {"", "down\n", "rdown\n", "down\nrdown\n"};
    for (const auto& p : points)
        for (const char* buttons : held) {
            replay::begin("move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n" + buttons + "wait 10\n");
            tavrin::x = tavrin::y = -1;
            EXPECT_EQ(tavrin::imagearea(), p.inside) << p.x << "," << p.y << " " << buttons;
            EXPECT_EQ(tavrin::x, p.x);
            EXPECT_EQ(tavrin::y, p.y);
        }
}

// Only presses strictly inside the registered close rectangle end the
// program, with exit code 1; the presses come once the start-up tune is over.
TEST(CloseBox, ExitCode)
{
    tempdir dir;
    struct point {
        int x, y, code;
    };
    const point points[] = {{630, 8, 1}, {627, 4, 1}, {635, 11, 1}, {626, 8, 0}, {636, 8, 0}, {630, 3, 0}, {630, 12, 0}};
    for (const auto& p : points)
        EXPECT_EQ(runreplay("wait 3000\n" + press(p.x, p.y)), p.code) << p.x << "," << p.y;
}

}  // namespace
