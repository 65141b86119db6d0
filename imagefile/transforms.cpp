// Whole-canvas transforms, worked in place on the screen one pixel at a time:
// colour inversion, the two mirrors and the replacement of one colour.
#include "imagefile/transforms.h"

#include "core/geometry.h"
#include "core/state.h"
#include "platform/graphics.h"

namespace tavrin {

namespace {

constexpr rect c = canvasrect;

}  // namespace

void invertcolors()
{
    for (int x = c.x1; x <= c.x2; x++)
        for (int y = c.y1; y <= c.y2; y++)
            putpixel(x, y, 15 - getpixel(x, y));
}

// The canvas's edge columns stay where they are; the 534 between them swap in
// 267 pairs.
void fliphorizontal()
{
    for (int k = 0; k <= (c.x2 - c.x1 - 2) / 2; k++)
        for (int y = c.y1; y <= c.y2; y++) {
            int left = getpixel(c.x1 + 1 + k, y);
            int right = getpixel(c.x2 - 1 - k, y);
            putpixel(c.x1 + 1 + k, y, right);
            putpixel(c.x2 - 1 - k, y, left);
        }
}

// All 401 rows take part; the last pass pairs the middle row with itself.
void flipvertical()
{
    for (int k = 0; k <= (c.y2 - c.y1) / 2; k++)
        for (int x = c.x1; x <= c.x2; x++) {
            int top = getpixel(x, c.y1 + k);
            int bottom = getpixel(x, c.y2 - k);
            putpixel(x, c.y1 + k, bottom);
            putpixel(x, c.y2 - k, top);
        }
}

void changer(int col)
{
    for (int x = c.x1; x <= c.x2; x++)
        for (int y = c.y1; y <= c.y2; y++)
            if (getpixel(x, y) == col)
                putpixel(x, y, icolor);
}

}  // namespace tavrin
