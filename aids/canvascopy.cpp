// Copies between the screen's canvas and the aids' canvas copies. They go
// straight to video memory: the program's viewport and pen stay as they are.
#include "aids/canvascopy.h"

#include <algorithm>
#include <cstring>

#include "machine/colours.h"
#include "machine/graphics.h"

namespace canvascopy {

namespace {
using canvas::columns;
using canvas::left;
using canvas::rows;
using canvas::top;
}  // namespace

void grab(pixels& p)
{
    for (int r = 0; r < rows; r++)
        std::memcpy(&p[std::size_t(r) * columns], &vga::screen[top + r][left], columns);
}

void show(const pixels& p)
{
    for (int r = 0; r < rows; r++)
        std::memcpy(&vga::screen[top + r][left], &p[std::size_t(r) * columns], columns);
}

bool blank(const pixels& p)
{
    return std::all_of(p.begin(), p.end(), [](std::uint8_t c) { return c == white; });
}

}  // namespace canvascopy
