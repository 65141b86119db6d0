// The mouse class, each operation one or two calls of the driver, and the one mouse.
#include "mouse/mouse.h"

namespace tavrin {

mouse m;

mouse::mouse()
{
    initmouse();
    showmouseptr();
}

void mouse::initmouse()
{
    i.x.ax = 0;
    int86(0x33, &i, &o);
}

void mouse::showmouseptr()
{
    i.x.ax = 1;
    int86(0x33, &i, &o);
}

void mouse::hidemouseptr()
{
    i.x.ax = 2;
    int86(0x33, &i, &o);
}

void mouse::getmousepos(std::int16_t& button, std::int16_t& x, std::int16_t& y)
{
    i.x.ax = 3;
    int86(0x33, &i, &o);
    button = std::int16_t(o.x.bx);
    x = std::int16_t(o.x.cx);
    y = std::int16_t(o.x.dx);
}

void mouse::restrictmouseptr(int x1, int y1, int x2, int y2)
{
    i.x.ax = 7;
    i.x.cx = std::uint16_t(x1);
    i.x.dx = std::uint16_t(x2);
    int86(0x33, &i, &o);
    i.x.ax = 8;
    i.x.cx = std::uint16_t(y1);
    i.x.dx = std::uint16_t(y2);
    int86(0x33, &i, &o);
}

}  // namespace tavrin
