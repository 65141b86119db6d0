// Undo and redo of the program's actions through the in-process runner: each
// kind of step, one step per drag however long, nothing while a button is
// held or a menu or dialog is open, redo dropped by a new change, and the
// oldest steps dropped at the budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/loop.h"
#include "core/state.h"
#include "editor/mainscreen.h"
#include "platform/graphics.h"
#include "platform/history.h"
#include "platform/replay/replay.h"
#include "platform/session.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;
using picture = std::vector<std::uint8_t>;

std::string n(int v)
{
    return std::to_string(v);
}

std::string press(int x, int y)
{
    return "move " + n(x) + " " + n(y) + "\ndown\nwait 20\nup\nwait 30\n";
}

// A press in the middle of a button of the main screen.
std::string pick(int id)
{
    const std::int16_t* r = tavrin::buttons[id];
    return press((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
}

std::string drag(int x1, int y1, int x2, int y2, int ms = 100)
{
    return "move " + n(x1) + " " + n(y1) + "\ndown\nmove " + n(x2) + " " + n(y2) + " " + n(ms) + "\nup\nwait 30\n";
}

// File, then the item at row y; what the item asks for; and the 90 ms the
// program waits after the menu.
std::string fileitem(int y, const std::string& then = "")
{
    return "move 20 27\ndown\nwait 20\nup\nwait 30\nmove 20 " + n(y) + "\ndown\nwait 20\nup\nwait 30\n" + then +
           "move 300 300\nwait 100\n";
}

const std::string stroke = drag(150, 100, 250, 180);  // a diagonal in the canvas's upper left
const std::string select = drag(140, 90, 260, 190) + "wait 100\n";  // round the stroke; the beep takes 90 ms
const std::string undo = "undo\nwait 30\n";
const std::string redo = "redo\nwait 30\n";

// The canvas of a shot, or of the screen.
picture canvasof(const picture& screen)
{
    picture c;
    for (int y = 50; y <= 450; y++)
        c.insert(c.end(), screen.begin() + y * 640 + 100, screen.begin() + y * 640 + 636);
    return c;
}

picture shotcanvas(const std::string& name)
{
    picture pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(readpng(name, pixels, w, h)) << name;
    return canvasof(pixels);
}

// The program's main loop over a script, ended by a press on id 34,
// registered below the canvas.
class steps : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetprogram();
        tavrin::start();
        session::reset();
    }

    void run(const std::string& script)
    {
        tavrin::ba(200, 460, 210, 470, 34);
        replay::begin(script + press(205, 465));
        tavrin::loop(0, 34);
    }

    picture canvas() const { return canvasof(screen()); }

    tempdir dir;
};

// An 8-bit BMP of 40 × 30 pixels in four bands of palette entries.
std::vector<std::uint8_t> bmp()
{
    const unsigned w = 40, h = 30;
    std::vector<std::uint8_t> b(1078, 0);
    auto put = [&](std::size_t at, unsigned v, int bytes) {
        for (int k = 0; k < bytes; k++)
            b[at + k] = std::uint8_t(v >> (8 * k));
    };
    b[0] = 'B', b[1] = 'M';
    put(2, 70, 1);
    put(10, 1078, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, 8, 2);
    for (unsigned r = 0; r < h; r++)
        for (unsigned c = 0; c < w; c++)
            b.push_back(std::uint8_t(c / 10 * 4 + 1));
    return b;
}

// A whole-canvas picture of random colours.
std::string noisepicture(unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes = "535\r\n400\r\n";
    for (int k = 0; k < 536 * 401; k++)
        bytes += char(28 + random() % 16);
    return bytes;
}

struct action {
    const char* name;
    std::string setup;  // before the step
    std::string step;   // the one action
};

TEST_F(steps, EachKindOfStepIsUndoneAndRedoneAsAWhole)
{
    writefile("p.bmp", bmp());
    writefile("p.dat", std::string("1\r\n1\r\n") + char(28 + 4) + char(28 + 1) + char(28 + 2) + char(28 + 0));
    const std::vector<action> actions = {
        {"Paint", pick(tavrin::id::paint), stroke},
        {"Draw", pick(tavrin::id::draw), stroke},
        {"Spray", pick(tavrin::id::spray), "move 300 300\ndown\nwait 300\nup\nwait 30\n"},
        {"Erase", pick(tavrin::id::paint) + stroke + pick(tavrin::id::erase), drag(150, 140, 250, 140)},
        {"Line", pick(tavrin::id::line), stroke},
        {"ellipse", pick(tavrin::id::ellipse), stroke},
        {"Box", pick(tavrin::id::box), stroke},
        {"Text", pick(tavrin::id::text), press(300, 200) + "type undo me\nkey enter\nwait 30\n"},
        {"Inv.Col", "", pick(tavrin::id::invert)},
        {"H.flip", pick(tavrin::id::draw) + stroke, pick(tavrin::id::hflip)},
        {"V.flip", pick(tavrin::id::draw) + stroke, pick(tavrin::id::vflip)},
        {"Change", pick(tavrin::id::box) + stroke + press(50, 405) + pick(tavrin::id::change), press(400, 400)},
        {"Cut", pick(tavrin::id::paint) + stroke + pick(tavrin::id::select) + select,
         pick(tavrin::id::cut)},
        {"Paste",
         pick(tavrin::id::paint) + stroke + pick(tavrin::id::select) + select +
             pick(tavrin::id::copy) + drag(300, 250, 310, 260) + "wait 100\n",
         pick(tavrin::id::paste)},
        {"BMP", "", pick(tavrin::id::bmp) + "type p.bmp\nkey enter\nwait 30\n"},
        {"New", pick(tavrin::id::draw) + stroke, fileitem(47)},
        {"Open", "", fileitem(60, "type p.dat\nkey enter\n")},
    };
    for (const action& a : actions) {
        SCOPED_TRACE(a.name);
        SetUp();
        run(a.setup + "wait 30\nshot before.png\n" + a.step + "shot after.png\n" + undo + "shot undone.png\n" + redo +
            "shot redone.png\n" + undo + redo);
        picture before = shotcanvas("before.png"), after = shotcanvas("after.png");
        EXPECT_NE(before, after) << "the action changed nothing";
        EXPECT_EQ(shotcanvas("undone.png"), before);
        EXPECT_EQ(shotcanvas("redone.png"), after);
        EXPECT_EQ(canvas(), after);
    }
}

TEST_F(steps, OneDragIsOneStepHoweverLongAndWhereverItGoes)
{
    // Paint out of the canvas and back, the button held all along.
    run(pick(tavrin::id::draw) + stroke + "shot first.png\n" + pick(tavrin::id::paint) +
        "move 300 300\ndown\nmove 400 400 500\nmove 450 470 500\nwait 300\nmove 500 200 500\nup\nwait 30\n"
        "shot second.png\n" + undo + "shot undone.png\n" + undo + "shot blank.png\n");
    EXPECT_NE(shotcanvas("second.png"), shotcanvas("first.png"));
    EXPECT_EQ(shotcanvas("undone.png"), shotcanvas("first.png"));
    EXPECT_EQ(shotcanvas("blank.png"), picture(536 * 401, 15));
}

// Each case runs twice, with its undo and with a pause in its place: the
// two must end alike.
TEST_F(steps, UndoDoesNothingWhileAButtonIsHeldOrAPopUpIsOpen)
{
    struct {
        const char* when;
        std::string script;
    } cases[] = {
        {"in the middle of a drag", "move 300 300\ndown\nmove 350 350 100\nundo\nmove 400 300 100\nup\nwait 30\n"},
        {"with the right button held", "rdown\nwait 10\nundo\nwait 30\nrup\nwait 30\n"},
        {"under the File menu", "move 20 27\ndown\nwait 20\nup\nwait 30\nundo\nwait 30\nmove 300 300\nwait 100\n"},
        {"under the Choose Fonts dialog",
         pick(tavrin::id::fonts) + undo + press(250, 130) + "wait 150\n" + press(212, 337) + "wait 300\n"},
        {"while the text entry waits for a key",
         pick(tavrin::id::selectivesave) + undo + "type x.dat\nkey enter\nwait 100\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.when);
        std::string without = c.script;
        without.replace(without.find("undo\n"), 5, "wait 0\n");
        std::vector<picture> ends;
        for (const std::string& script : {c.script, without}) {
            SetUp();
            run(pick(tavrin::id::draw) + stroke + script + "shot end.png\n");
            ends.push_back(shotcanvas("end.png"));
        }
        EXPECT_EQ(ends[0], ends[1]);
        EXPECT_NE(ends[0], picture(536 * 401, 15)) << "the stroke was undone";
        if (c.script.find("x.dat") != std::string::npos)
            EXPECT_STREQ(tavrin::savename, "x.dat") << "the dialog took the name as typed";
    }
}

TEST_F(steps, ANewChangeDropsTheRedoSteps)
{
    run(pick(tavrin::id::draw) + stroke + "shot a.png\n" + drag(300, 300, 400, 400) + undo + drag(300, 400, 400, 300) +
        "shot c.png\n" + redo + "shot redone.png\n" + undo + "shot undone.png\n");
    EXPECT_EQ(shotcanvas("redone.png"), shotcanvas("c.png"));
    EXPECT_EQ(shotcanvas("undone.png"), shotcanvas("a.png"));
}

TEST_F(steps, TheOldestStepsAreDroppedAtTheBudget)
{
    // Opening one random picture over another changes every pixel at
    // random: a step that cannot be packed below about 107 KB.
    writefile("a.dat", noisepicture(1));
    writefile("b.dat", noisepicture(2));
    std::string script;
    const int opens = 340;
    for (int k = 0; k < opens; k++)
        script += fileitem(60, std::string("type ") + (k % 2 ? "b" : "a") + ".dat\nkey enter\n");
    for (int k = 0; k < opens; k++)
        script += undo;
    run(script);
    const history& h = session::steps();
    EXPECT_LE(h.bytes(), history::defaultbudget);
    EXPECT_GT(h.redoable(), 290u);
    EXPECT_LT(h.redoable(), std::size_t(opens));
    EXPECT_EQ(h.undoable(), 0u);
    EXPECT_NE(canvas(), picture(536 * 401, 15)) << "the first Open could still be undone";
}

}  // namespace
