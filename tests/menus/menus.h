// What the menu tests share: the program afresh in a scratch directory with
// its main screen drawn, a script to drive a call, and ways to look at what
// the call changed.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "editor/mainscreen.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/support/mainscreen.h"
#include "tests/support/support.h"

namespace menus_test {

inline constexpr std::size_t canvasfile = 536 * 401 + 10;  // bytes of a whole-canvas picture

using point = std::pair<int, int>;

using withscreen = testing_support::onmainscreen;

// Runs f against the script's input.
inline void drive(const std::string& script, void (*f)())
{
    replay::begin(script);
    f();
}

// The pixels that differ between two copies of the screen.
inline std::set<point> changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after)
{
    std::set<point> found;
    for (std::size_t i = 0; i < before.size(); i++)
        if (before[i] != after[i])
            found.insert({int(i % vga::width), int(i / vga::width)});
    return found;
}

inline std::size_t filesize(const std::string& name)
{
    return testing_support::readfile(name).size();
}

// A pixel-dump picture with header of cols × rows pixels, column by column.
inline std::string picture(int cols, int rows, const std::vector<int>& colours)
{
    std::string bytes = std::to_string(cols - 1) + "\r\n" + std::to_string(rows - 1) + "\r\n";
    for (int c : colours)
        bytes += char(c + 28);
    return bytes;
}

}  // namespace menus_test
