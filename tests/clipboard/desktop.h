// What the desktop clipboard's tests share: scripts that press the main
// screen's buttons, select and draw, run by tavrin-replay in a scratch
// directory, and the rectangles of its shots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "aids/picture.h"
#include "core/state.h"
#include "tests/support/support.h"

namespace clipboardtest {

inline std::string n(int v)
{
    return std::to_string(v);
}

inline std::string press(int x, int y)
{
    return "move " + n(x) + " " + n(y) + "\ndown\nwait 20\nup\nwait 100\n";
}

// A press in the middle of a tool button: two a row from Paint on, the
// left ones 5-45, the right ones 50-95, rows of 15 pixels every 20 from 50.
inline std::string pick(int id)
{
    const int k = id - tavrin::id::paint;
    return press(k % 2 ? 72 : 25, 57 + 20 * (k / 2));
}

// Held still a moment at both ends, so that the program's loop sees the
// press and the release where they are.
inline std::string drag(int x1, int y1, int x2, int y2)
{
    return "move " + n(x1) + " " + n(y1) + "\ndown\nwait 20\nmove " + n(x2) + " " + n(y2) + " 100\nwait 30\nup\nwait 150\n";
}

// The selection from (x1, y1) to (x2, y2), inclusive; its beep takes 90 ms.
inline std::string selecting(int x1, int y1, int x2, int y2)
{
    return pick(tavrin::id::select) + drag(x1, y1, x2, y2);
}

inline const std::string tune = "wait 3500\n";  // the start-up tune plays first

// The rectangle (x1, y1)-(x2, y2) of a shot, row by row.
inline picture cut(const std::string& shot, int x1, int y1, int x2, int y2)
{
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(testing_support::readpng(shot, pixels, w, h)) << shot;
    picture p{x2 - x1 + 1, y2 - y1 + 1, {}};
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            p.pixels.push_back(pixels.empty() ? 0 : pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)]);
    return p;
}

}  // namespace clipboardtest
