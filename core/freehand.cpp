// The freehand tools: Paint, Draw, Spray and Erase. Each keeps the pointer
// confined a few pixels inside the canvas while its stroke lasts, so its marks
// stay on the canvas, and releases it to the whole screen when the stroke ends.
#include <cstdint>

#include "core/state.h"
#include "core/tools.h"
#include "editor/mainscreen.h"
#include "platform/clock.h"
#include "platform/graphics.h"

namespace tavrin {

namespace {

// A line in screen coordinates while the viewport is the canvas.
void canvasline(int x1, int y1, int x2, int y2)
{
    line(x1 - 100, y1 - 50, x2 - 100, y2 - 50);
}

}  // namespace

// Paint (5): three lines of thickness 3 from the previous point to the pointer.
void paint()
{
    if (!imagearea()) {
        fnc = 5;
        toolset(5);
        return;
    }
    setcolor(icolor);
    m.getmousepos(button, x, y);
    std::int16_t oria = x;
    std::int16_t oriab = y;
    m.restrictmouseptr(102, 52, 633, 448);
    setlinestyle(0, 1, 3);
    while (button == 1 && x > 102 && x < 633 && y > 52 && y < 448) {
        m.getmousepos(button, x, y);
        m.hidemouseptr();
        // Cut off at the canvas: a steep step against the left or right edge
        // of the confinement widens its outer line one column past the canvas.
        setviewport(100, 50, 635, 450, 1);
        canvasline(oria - 2, oriab, x - 2, y);
        canvasline(oria + 2, oriab, x + 2, y);
        canvasline(oria, oriab, x, y);
        setviewport(0, 0, 639, 479, 1);
        m.showmouseptr();
        oria = x;
        oriab = y;
    }
    setlinestyle(0, 1, 1);
    m.restrictmouseptr(0, 0, 639, 479);
}

// Draw (6): one-pixel lines from the previous point to the pointer.
void draw()
{
    if (!imagearea()) {
        fnc = 6;
        return;
    }
    setcolor(icolor);
    std::int16_t orix = x;
    std::int16_t oriy = y;
    m.restrictmouseptr(100, 50, 635, 450);
    while (button == 1 && imagearea()) {
        m.getmousepos(button, x, y);
        setcolor(icolor);
        m.hidemouseptr();
        line(orix, oriy, x, y);
        m.showmouseptr();
        orix = x;
        oriy = y;
    }
    m.restrictmouseptr(0, 0, 639, 479);
}

// Spray (11): passes of 18 steps, each putting one dot in every quadrant
// around the pointer, the reach growing by a pixel a step.
void spray()
{
    if (!imagearea()) {
        fnc = 11;
        return;
    }
    m.getmousepos(button, x, y);
    m.restrictmouseptr(120, 70, 615, 430);
    while (button == 1 && x > 120 && x < 615 && y > 70 && y < 430) {
        randomize();
        m.getmousepos(button, x, y);
        for (std::int16_t radius = 3; radius <= 20; radius++) {
            m.getmousepos(button, x, y);
            std::int16_t a = std::int16_t(random(radius));
            std::int16_t b = std::int16_t(random(radius));
            std::int16_t c = std::int16_t(random(radius));
            std::int16_t d = std::int16_t(random(radius));
            std::int16_t sx1 = std::int16_t(x + a);
            std::int16_t sx2 = std::int16_t(x - b);
            std::int16_t sy1 = std::int16_t(y + c);
            std::int16_t sy2 = std::int16_t(y - d);
            m.hidemouseptr();
            putpixel(sx1, sy1, icolor);
            putpixel(sx2, sy1, icolor);
            putpixel(sx1, sy2, icolor);
            putpixel(sx2, sy2, icolor);
            m.showmouseptr();
        }
    }
    m.restrictmouseptr(0, 0, 639, 479);
}

// Erase (17): white bars 5 pixels around the way from the previous point to
// the pointer.
void erase()
{
    if (!imagearea()) {
        fnc = 17;
        toolset(17);
        return;
    }
    setfillstyle(1, 15);
    m.hidemouseptr();
    m.restrictmouseptr(105, 55, 630, 445);
    m.showmouseptr();
    m.getmousepos(button, x, y);
    for (;;) {
        std::int16_t oria = x;
        std::int16_t oriab = y;
        if (!(button == 1 && x > 105 && x < 630 && y > 55 && y < 445))
            break;
        m.getmousepos(button, x, y);
        m.hidemouseptr();
        bar(oria - 5, oriab - 5, x + 5, y + 5);
        m.showmouseptr();
    }
    m.restrictmouseptr(0, 0, 639, 479);
}

}  // namespace tavrin
