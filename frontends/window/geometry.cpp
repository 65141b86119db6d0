// The picture's place and scale in the window, and the mapping of pointer
// positions back onto the screen's pixels.
#include "frontends/window/geometry.h"

#include <algorithm>
#include <cmath>

#include "machine/graphics.h"

namespace window {

int scalefor(int usablewidth, int usableheight)
{
    return std::max(1, std::min(usablewidth / vga::width, usableheight / vga::height));
}

// Pixels stay square and sharp at a whole scale; only an output smaller than
// the screen itself shrinks the picture, keeping its shape.
area letterbox(int outwidth, int outheight)
{
    int scale = std::min(outwidth / vga::width, outheight / vga::height);
    int w, h;
    if (scale >= 1) {
        w = vga::width * scale;
        h = vga::height * scale;
    } else if (outwidth * vga::height <= outheight * vga::width) {
        w = outwidth;
        h = outwidth * vga::height / vga::width;
    } else {
        h = outheight;
        w = outheight * vga::width / vga::height;
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(outwidth - w) / 2, (outheight - h) / 2, w, h};
}

// Positions on the letterbox borders fall outside the screen; the driver
// keeps its pointer inside its range whatever it is told.
void toscreen(const area& picture, double px, double py, int& x, int& y)
{
    x = int(std::floor((px - picture.x) * vga::width / picture.w));
    y = int(std::floor((py - picture.y) * vga::height / picture.h));
}

}  // namespace window
