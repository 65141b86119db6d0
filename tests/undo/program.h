// What the undo tests share: scripts of presses, drags and menu picks on
// the main screen, the program's main loop run over them in a scratch
// directory, and the canvas cut out of the screen or a shot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/loop.h"
#include "core/state.h"
#include "editor/mainscreen.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "aids/session.h"
#include "aids/sessionprobe.h"
#include "tests/support/support.h"

namespace undotest {

using picture = std::vector<std::uint8_t>;

inline std::string n(int v)
{
    return std::to_string(v);
}

inline std::string press(int x, int y)
{
    return "move " + n(x) + " " + n(y) + "\ndown\nwait 20\nup\nwait 30\n";
}

// A press in the middle of a button of the main screen.
inline std::string pick(int id)
{
    const std::int16_t* r = tavrin::buttons[id];
    return press((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
}

inline std::string drag(int x1, int y1, int x2, int y2, int ms = 100)
{
    return "move " + n(x1) + " " + n(y1) + "\ndown\nmove " + n(x2) + " " + n(y2) + " " + n(ms) + "\nup\nwait 30\n";
}

// File, then the item at row y; what the item asks for; and the 90 ms the
// program waits after the menu.
inline std::string fileitem(int y, const std::string& then = "")
{
    return "move 20 27\ndown\nwait 20\nup\nwait 30\nmove 20 " + n(y) + "\ndown\nwait 20\nup\nwait 30\n" + then +
           "move 300 300\nwait 100\n";
}

inline const std::string stroke = drag(150, 100, 250, 180);  // a diagonal in the canvas's upper left
inline const std::string selection = drag(140, 90, 260, 190) + "wait 100\n";  // round the stroke; the beep takes 90 ms
inline const std::string undo = "undo\nwait 30\n";
inline const std::string redo = "redo\nwait 30\n";

// The canvas of a shot, or of the screen.
inline picture canvasof(const picture& screen)
{
    picture c;
    for (int y = 50; y <= 450; y++)
        c.insert(c.end(), screen.begin() + y * 640 + 100, screen.begin() + y * 640 + 636);
    return c;
}

inline picture shotcanvas(const std::string& name)
{
    picture pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(testing_support::readpng(name, pixels, w, h)) << name;
    return canvasof(pixels);
}

// The program's main loop over a script, ended by a press on id 34,
// registered below the canvas.
class program : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetprogram();
        tavrin::start();
        session::reset();
    }

    void run(const std::string& script)
    {
        tavrin::ba(200, 460, 210, 470, 34);
        replay::begin(script + press(205, 465));
        tavrin::loop(0, 34);
    }

    picture canvas() const { return canvasof(testing_support::screen()); }

    testing_support::tempdir dir;
};

}  // namespace undotest
