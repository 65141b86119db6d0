// What the graphics tests share: a fresh graphics mode and ways to look at
// the pixels that a call changed.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "machine/graphics.h"

namespace graphics_test {

using point = std::pair<int, int>;  // x, y on the screen

class fresh : public ::testing::Test {
protected:
    void SetUp() override
    {
        int driver = 9, mode = 2;
        initgraph(&driver, &mode, "");
        graphresult();
    }
};

// Every screen pixel of colour c.
inline std::set<point> pixels(int c)
{
    std::set<point> found;
    for (int y = 0; y < vga::height; ++y)
        for (int x = 0; x < vga::width; ++x)
            if (vga::screen[y][x] == c)
                found.insert({x, y});
    return found;
}

// Every screen pixel that is not 0.
inline std::set<point> drawn()
{
    std::set<point> found;
    for (int y = 0; y < vga::height; ++y)
        for (int x = 0; x < vga::width; ++x)
            if (vga::screen[y][x] != 0)
                found.insert({x, y});
    return found;
}

// The points of the inclusive rectangle.
inline std::set<point> rectangle(int x1, int y1, int x2, int y2)
{
    std::set<point> found;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            found.insert({x, y});
    return found;
}

// Fill the screen with a pattern in which neighbouring pixels differ.
inline void pattern()
{
    for (int y = 0; y < vga::height; ++y)
        for (int x = 0; x < vga::width; ++x)
            vga::screen[y][x] = std::uint8_t((x * 3 + y * 7) & 15);
}

}  // namespace graphics_test
