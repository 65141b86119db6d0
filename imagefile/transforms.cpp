// Whole-canvas transforms, worked in place on the screen row by row: colour
// inversion, the two mirrors and the replacement of one colour. Each gives
// what a pass pixel by pixel through getpixel and putpixel gives, whatever
// its order, in a plain loop over a row's bytes that the compiler can
// vectorise. The program calls them with the viewport on the whole screen.
#include "imagefile/transforms.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/geometry.h"
#include "core/state.h"
#include "machine/colours.h"
#include "machine/graphics.h"

namespace tavrin {

namespace {

constexpr rect c = canvasrect;
constexpr int cols = c.x2 - c.x1 + 1;

}  // namespace

void invertcolors()
{
    for (int y = c.y1; y <= c.y2; y++) {
        std::uint8_t* p = screenrow(y) + c.x1;
        for (int x = 0; x < cols; x++)
            p[x] = std::uint8_t((white - p[x]) & 15);
    }
}

// The canvas's edge columns stay where they are; the 534 between them are
// reversed in each row.
void fliphorizontal()
{
    for (int y = c.y1; y <= c.y2; y++) {
        std::uint8_t* p = screenrow(y);
        std::reverse(p + c.x1 + 1, p + c.x2);
    }
}

// All 401 rows take part; the middle row stays where it is.
void flipvertical()
{
    std::uint8_t keep[cols];
    for (int top = c.y1, bottom = c.y2; top < bottom; top++, bottom--) {
        std::uint8_t* a = screenrow(top) + c.x1;
        std::uint8_t* b = screenrow(bottom) + c.x1;
        std::memcpy(keep, a, cols);
        std::memcpy(a, b, cols);
        std::memcpy(b, keep, cols);
    }
}

// Pixels holding the value col take icolor; a col no byte can hold matches none.
void changer(int col)
{
    if (col < 0 || col > 255)
        return;
    const std::uint8_t from = std::uint8_t(col), to = std::uint8_t(icolor & 15);
    for (int y = c.y1; y <= c.y2; y++) {
        std::uint8_t* p = screenrow(y) + c.x1;
        for (int x = 0; x < cols; x++)
            p[x] = p[x] == from ? to : p[x];
    }
}

}  // namespace tavrin
