// Copies between the screen's canvas and the aids' canvas copies. They go
// straight to video memory: the program's viewport and pen stay as they are.
#include "aids/canvascopy.h"

#include <algorithm>
#include <array>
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
    grabrows(p, 0, rows - 1);
}

void grabrows(pixels& p, int firstrow, int lastrow)
{
    for (int r = firstrow; r <= lastrow; r++)
        std::memcpy(&p[std::size_t(r) * columns], &vga::screen[top + r][left], columns);
}

bool differs(const pixels& p, int& firstrow, int& lastrow)
{
    auto same = [&](int r) {
        return !vga::written[top + r] || std::memcmp(&p[std::size_t(r) * columns], &vga::screen[top + r][left], columns) == 0;
    };
    firstrow = 0;
    while (firstrow < rows && same(firstrow))
        firstrow++;
    if (firstrow == rows)
        return false;
    lastrow = rows - 1;
    while (same(lastrow))
        lastrow--;
    return true;
}

void looked()
{
    std::fill(std::begin(vga::written), std::end(vga::written), false);
}

void show(const pixels& p)
{
    vga::drawn = true;
    vga::wroterows(top, top + rows - 1);
    for (int r = 0; r < rows; r++)
        std::memcpy(&vga::screen[top + r][left], &p[std::size_t(r) * columns], columns);
}

// Row by row against a white row, which the C library compares many bytes
// at a time.
bool blank(const pixels& p)
{
    static const auto whiterow = [] {
        std::array<std::uint8_t, columns> row;
        row.fill(white);
        return row;
    }();
    for (int r = 0; r < rows; r++)
        if (std::memcmp(&p[std::size_t(r) * columns], whiterow.data(), columns) != 0)
            return false;
    return true;
}

}  // namespace canvascopy
