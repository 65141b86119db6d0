// The freehand tools: Paint, Draw, Spray and Erase. Each keeps the pointer
// confined a few pixels inside the canvas while its stroke lasts, so its marks
// stay on the canvas, and releases it to the whole screen when the stroke ends.
#include <cstdint>

#include "core/geometry.h"
#include "core/state.h"
#include "core/tools.h"
#include "editor/mainscreen.h"
#include "machine/clock.h"
#include "machine/colours.h"
#include "machine/graphics.h"

namespace tavrin {

namespace {

// Where each stroke keeps the pointer, a few pixels inside the canvas.
constexpr rect paintrange = inset(canvasrect, 2);
constexpr rect sprayrange = inset(canvasrect, 20);
constexpr rect eraserange = inset(canvasrect, 5);

// A line in screen coordinates while the viewport is the canvas.
void canvasline(int x1, int y1, int x2, int y2)
{
    line(x1 - canvasrect.x1, y1 - canvasrect.y1, x2 - canvasrect.x1, y2 - canvasrect.y1);
}

}  // namespace

// Paint: three lines of thickness 3 from the previous point to the pointer.
void paint()
{
    if (!imagearea()) {
        fnc = id::paint;
        toolset(id::paint);
        return;
    }
    setcolor(icolor);
    m.getmousepos(button, x, y);
    std::int16_t oria = x;
    std::int16_t oriab = y;
    confinepointer(paintrange);
    setlinestyle(0, 1, 3);
    while (button == 1 && strictlyinside(paintrange, x, y)) {
        m.getmousepos(button, x, y);
        m.hidemouseptr();
        // Cut off at the canvas: a steep step against the left or right edge
        // of the confinement widens its outer line one column past the canvas.
        canvasviewport();
        canvasline(oria - 2, oriab, x - 2, y);
        canvasline(oria + 2, oriab, x + 2, y);
        canvasline(oria, oriab, x, y);
        screenviewport();
        m.showmouseptr();
        oria = x;
        oriab = y;
    }
    setlinestyle(0, 1, 1);
    freepointer();
}

// Draw: one-pixel lines from the previous point to the pointer.
void draw()
{
    if (!imagearea()) {
        fnc = id::draw;
        return;
    }
    setcolor(icolor);
    std::int16_t orix = x;
    std::int16_t oriy = y;
    confinepointer(canvasrect);
    while (button == 1 && imagearea()) {
        m.getmousepos(button, x, y);
        setcolor(icolor);
        m.hidemouseptr();
        line(orix, oriy, x, y);
        m.showmouseptr();
        orix = x;
        oriy = y;
    }
    freepointer();
}

// Spray: passes of 18 steps, each putting one dot in every quadrant
// around the pointer, the reach growing by a pixel a step.
void spray()
{
    if (!imagearea()) {
        fnc = id::spray;
        return;
    }
    m.getmousepos(button, x, y);
    confinepointer(sprayrange);
    while (button == 1 && strictlyinside(sprayrange, x, y)) {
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
    freepointer();
}

// Erase: white bars 5 pixels around the way from the previous point to
// the pointer.
void erase()
{
    if (!imagearea()) {
        fnc = id::erase;
        toolset(id::erase);
        return;
    }
    setfillstyle(1, white);
    m.hidemouseptr();
    confinepointer(eraserange);
    m.showmouseptr();
    m.getmousepos(button, x, y);
    for (;;) {
        std::int16_t oria = x;
        std::int16_t oriab = y;
        if (!(button == 1 && strictlyinside(eraserange, x, y)))
            break;
        m.getmousepos(button, x, y);
        m.hidemouseptr();
        bar(oria - 5, oriab - 5, x + 5, y + 5);
        m.showmouseptr();
    }
    freepointer();
}

}  // namespace tavrin
