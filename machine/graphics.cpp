// The graphics library's state: video memory, the viewport, the drawing
// settings and the error of the last failed call; entering and leaving
// graphics mode.
#include "machine/graphics.h"

#include <cstring>

#include "machine/graphicsstate.h"
#include "machine/host.h"
#include "machine/strokefont.h"

namespace vga {
std::uint8_t screen[height][width];
bool drawn = false;
bool written[height];
clipping clip;
settings pen;

namespace {
int lasterror = 0;
}

void fail(int code)
{
    lasterror = code;
}
}  // namespace vga

namespace {
constexpr int detect = 0;   // the driver number that asks the library to choose
constexpr int vgadriver = 9;
constexpr int vgahigh = 2;  // 640×480, 16 colours
}  // namespace

void initgraph(int* driver, int* mode, const char* path)
{
    if (*driver == detect) {
        *driver = vgadriver;
        *mode = vgahigh;
    }
    if (*driver != vgadriver || *mode != vgahigh) {
        vga::fail(vga::invalidmode);
        return;
    }
    std::memset(vga::screen, 0, sizeof vga::screen);
    vga::drawn = true;
    vga::wroterows(0, vga::height - 1);
    vga::pen = {};
    vga::pen.fontpath = path ? path : "";
    vga::forgetfonts();
    setviewport(0, 0, vga::width - 1, vga::height - 1, 1);
    settextstyle(0, 0, 1);
    host::graphics(true);
}

void closegraph()
{
    host::graphics(false);
}

int graphresult()
{
    int code = vga::lasterror;
    vga::lasterror = 0;
    return code;
}

void setcolor(int c)
{
    vga::pen.colour = std::uint8_t(c & 15);
}

int getcolor()
{
    return vga::pen.colour;
}

void setfillstyle(int pattern, int c)
{
    vga::pen.fillcolour = pattern == 0 ? 0 : std::uint8_t(c & 15);
}

void setlinestyle(int, unsigned, int thickness)
{
    if (thickness != 1 && thickness != 3) {
        vga::fail(vga::invalidargument);
        return;
    }
    vga::pen.thickness = thickness;
}

void setwritemode(int mode)
{
    vga::pen.exclusive = mode == 1;
}

void setviewport(int left, int top, int right, int bottom, int clip)
{
    if (left < 0 || top < 0 || right >= vga::width || bottom >= vga::height || left > right || top > bottom) {
        vga::fail(vga::invalidargument);
        return;
    }
    if (clip)
        vga::clip = {left, top, left, top, right, bottom};
    else
        vga::clip = {left, top, 0, 0, vga::width - 1, vga::height - 1};
}
