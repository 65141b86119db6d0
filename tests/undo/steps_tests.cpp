// Undo and redo of the program's actions through the in-process runner: each
// kind of step, one step per drag however long, nothing while a button is
// held or a menu or dialog is open, redo dropped by a new change, and the
// oldest steps dropped at the budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "aids/history.h"
#include "aids/opening.h"
#include "aids/session.h"
#include "aids/sessionprobe.h"
#include "tests/undo/program.h"

namespace {

using namespace undotest;
using UndoSteps = program;
using testing_support::readpng;
using testing_support::writefile;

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

TEST_F(UndoSteps, EachKindOfStepIsUndoneAndRedoneAsAWhole)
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
        {"Cut", pick(tavrin::id::paint) + stroke + pick(tavrin::id::select) + selection,
         pick(tavrin::id::cut)},
        {"Paste",
         pick(tavrin::id::paint) + stroke + pick(tavrin::id::select) + selection +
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

TEST_F(UndoSteps, AFileDroppedOnTheWindowIsOneStep)
{
    writefile("p.bmp", bmp());
    writefile("p.dat", std::string("1\r\n1\r\n") + char(28 + 4) + char(28 + 1) + char(28 + 2) + char(28 + 0));
    for (const char* name : {"p.dat", "p.bmp"}) {
        SCOPED_TRACE(name);
        SetUp();
        opening::post(name);
        run("wait 30\nshot opened.png\n" + undo + "shot undone.png\n" + redo);
        EXPECT_NE(shotcanvas("opened.png"), picture(536 * 401, 15));
        EXPECT_EQ(shotcanvas("undone.png"), picture(536 * 401, 15));
        EXPECT_EQ(canvas(), shotcanvas("opened.png"));
    }
}

TEST_F(UndoSteps, OneDragIsOneStepHoweverLongAndWhereverItGoes)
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
TEST_F(UndoSteps, UndoDoesNothingWhileAButtonIsHeldOrAPopUpIsOpen)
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
        if (c.script.find("x.dat") != std::string::npos) {
            EXPECT_STREQ(tavrin::savename, "x.dat") << "the dialog took the name as typed";
        }
    }
}

// What a front end hands out as the picture is the canvas at the last rest:
// nothing before the first, and never what a menu or dialog drew over it
// since.
TEST_F(UndoSteps, ThePictureAtRestIsTheCanvasNoPopUpCovers)
{
    canvascopy::pixels rested;
    EXPECT_FALSE(session::rested(rested));
    run(pick(tavrin::id::draw) + stroke);
    ASSERT_TRUE(session::rested(rested));
    const picture drawn = canvas();
    EXPECT_EQ(picture(rested.begin(), rested.end()), drawn);
    EXPECT_NE(drawn, picture(536 * 401, 15));
    setfillstyle(1, 4);
    bar(200, 150, 350, 200);  // a dialog over the canvas, no rest since
    ASSERT_TRUE(session::rested(rested));
    EXPECT_EQ(picture(rested.begin(), rested.end()), drawn);
}

TEST_F(UndoSteps, ANewChangeDropsTheRedoSteps)
{
    run(pick(tavrin::id::draw) + stroke + "shot a.png\n" + drag(300, 300, 400, 400) + undo + drag(300, 400, 400, 300) +
        "shot c.png\n" + redo + "shot redone.png\n" + undo + "shot undone.png\n");
    EXPECT_EQ(shotcanvas("redone.png"), shotcanvas("c.png"));
    EXPECT_EQ(shotcanvas("undone.png"), shotcanvas("a.png"));
}

TEST_F(UndoSteps, TheOldestStepsAreDroppedAtTheBudget)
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
