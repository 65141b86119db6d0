// What the dialog tests share: the program afresh in a scratch directory
// with its main screen drawn, and the script lines of the presses.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "editor/dialogs.h"
#include "editor/mainscreen.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/support/mainscreen.h"
#include "tests/support/support.h"

namespace options_test {

using withscreen = testing_support::onmainscreen;

inline std::string at(int x, int y)
{
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n";
}

// A click of the left button, over well before the 150 ms pause after a pick.
inline std::string click(int x, int y)
{
    return at(x, y) + "down\nwait 50\nup\nwait 200\n";
}

inline std::string rightclick(int x, int y)
{
    return at(x, y) + "rdown\nwait 50\nrup\nwait 200\n";
}

// The left button held for ms milliseconds.
inline std::string hold(int x, int y, int ms)
{
    return at(x, y) + "down\nwait " + std::to_string(ms) + "\nup\nwait 100\n";
}

// Runs f against the script's input; true when f left the screen as it found it.
inline bool restores(const std::string& script, void (*f)())
{
    auto before = testing_support::screen();
    replay::begin(script);
    f();
    return testing_support::screen() == before;
}

inline std::vector<std::uint8_t> shot(const std::string& name, int& width)
{
    std::vector<std::uint8_t> pixels;
    int height = 0;
    width = 0;
    testing_support::readpng(name, pixels, width, height);
    return pixels;
}

}  // namespace options_test
