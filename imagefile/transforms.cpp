// Whole-canvas transforms, worked in place on the screen row by row: colour
// inversion, the two mirrors and the replacement of one colour. Each gives
// what a pass pixel by pixel through getpixel and putpixel gives, whatever
// its order. The program calls them with the viewport on the whole screen.
#include "imagefile/transforms.h"

#include <cstdint>

#include "core/geometry.h"
#include "core/state.h"
#include "imagefile/vectorrows.h"
#include "machine/graphics.h"

namespace tavrin {

namespace {

constexpr rect c = canvasrect;
constexpr int cols = c.x2 - c.x1 + 1;

}  // namespace

void invertcolors()
{
    for (int y = c.y1; y <= c.y2; y++)
        invertrow(screenrow(y) + c.x1, cols);
}

// The canvas's edge columns stay where they are; the 534 between them are
// reversed in each row.
void fliphorizontal()
{
    for (int y = c.y1; y <= c.y2; y++)
        reverserow(screenrow(y) + c.x1 + 1, cols - 2);
}

// All 401 rows take part; the middle row stays where it is.
void flipvertical()
{
    for (int top = c.y1, bottom = c.y2; top < bottom; top++, bottom--)
        swaprows(screenrow(top) + c.x1, screenrow(bottom) + c.x1, cols);
}

// Pixels holding the value col take icolor; a col no byte can hold matches none.
void changer(int col)
{
    if (col < 0 || col > 255)
        return;
    const std::uint8_t from = std::uint8_t(col), to = std::uint8_t(icolor & 15);
    for (int y = c.y1; y <= c.y2; y++)
        changerow(screenrow(y) + c.x1, cols, from, to);
}

}  // namespace tavrin
