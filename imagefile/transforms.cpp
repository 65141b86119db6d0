// Whole-canvas transforms, worked in place on the screen one pixel at a time:
// colour inversion, the two mirrors and the replacement of one colour.
#include "imagefile/transforms.h"

#include "core/state.h"
#include "platform/graphics.h"

namespace tavrin {

void invertcolors()
{
    for (int x = 100; x <= 635; x++)
        for (int y = 50; y <= 450; y++)
            putpixel(x, y, 15 - getpixel(x, y));
}

// Columns 100 and 635 stay where they are; 101-634 swap in 267 pairs.
void fliphorizontal()
{
    for (int k = 0; k <= 266; k++)
        for (int y = 50; y <= 450; y++) {
            int left = getpixel(101 + k, y);
            int right = getpixel(634 - k, y);
            putpixel(101 + k, y, right);
            putpixel(634 - k, y, left);
        }
}

// The last pass pairs row 250 with itself.
void flipvertical()
{
    for (int k = 0; k <= 200; k++)
        for (int x = 100; x <= 635; x++) {
            int top = getpixel(x, 50 + k);
            int bottom = getpixel(x, 450 - k);
            putpixel(x, 50 + k, bottom);
            putpixel(x, 450 - k, top);
        }
}

void changer(int col)
{
    for (int x = 100; x <= 635; x++)
        for (int y = 50; y <= 450; y++)
            if (getpixel(x, y) == col)
                putpixel(x, y, icolor);
}

}  // namespace tavrin
