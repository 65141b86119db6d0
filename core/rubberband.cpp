// The rubber-band tools (Line, ellipse, Box, Select), which take two points
// from one drag on the canvas, and the Text tool, which stamps a typed line at
// the clicked point.
#include <cstdint>
#include <cstdlib>

#include "core/geometry.h"
#include "core/state.h"
#include "core/tools.h"
#include "editor/dialogs.h"
#include "machine/clock.h"
#include "machine/colours.h"
#include "machine/graphics.h"
#include "machine/speaker.h"

namespace tavrin {

namespace {

using band = void (*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t);

void bandline(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    line(x1, y1, x2, y2);
}

// The drag: from the anchor (ora, orb), while the button is held on the canvas,
// a yellow band drawn twice in exclusive-or mode, so it only flickers. The end
// point is the last poll (x, y), which may lie outside the canvas. Entered from
// the tool's own button, the tool is only remembered, and the result is false.
bool drag(std::int16_t tool, band draw, std::int16_t& ora, std::int16_t& orb)
{
    if (!imagearea()) {
        fnc = tool;
        return false;
    }
    ora = x;
    orb = y;
    setwritemode(1);
    freepointer();
    while (button == 1 && imagearea()) {
        m.getmousepos(button, x, y);
        setcolor(yellow);
        m.hidemouseptr();
        draw(ora, orb, x, y);
        draw(ora, orb, x, y);
        m.showmouseptr();
    }
    return true;
}

}  // namespace

void myrect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    line(x1, y1, x2, y1);
    line(x1, y1, x1, y2);
    line(x1, y2, x2, y2);
    line(x2, y1, x2, y2);
}

// Line: the final line is cut off at the canvas.
void drawline()
{
    std::int16_t ora, orb;
    if (!drag(id::line, bandline, ora, orb))
        return;
    setwritemode(0);
    setcolor(icolor);
    m.hidemouseptr();
    canvasviewport();
    line(ora - canvasrect.x1, orb - canvasrect.y1, x - canvasrect.x1, y - canvasrect.y1);
    screenviewport();
    m.showmouseptr();
    freepointer();
}

// ellipse: the ellipse inside the dragged rectangle, drawn in full. The
// radii divide the signed differences before taking their size, so both drag
// directions give the same ellipse.
void drawellipse()
{
    std::int16_t ora, orb;
    if (!drag(id::ellipse, myrect, ora, orb))
        return;
    setwritemode(0);
    setcolor(icolor);
    m.hidemouseptr();
    std::int16_t cx = std::int16_t(std::int16_t(ora + x) / 2);
    std::int16_t cy = std::int16_t(std::int16_t(orb + y) / 2);
    std::int16_t rx = std::int16_t(std::abs(std::int16_t(x - ora) / 2));
    std::int16_t ry = std::int16_t(std::abs(std::int16_t(y - orb) / 2));
    if (fill == 0) {
        ellipse(cx, cy, 0, 360, rx, ry);
    } else {
        setcolor(icolor);
        setfillstyle(1, icolor);
        fillellipse(cx, cy, rx, ry);
    }
    m.showmouseptr();
    freepointer();
}

// Box: outline or filled bar from the anchor to the end point.
void box()
{
    std::int16_t ora, orb;
    if (!drag(id::box, myrect, ora, orb))
        return;
    setwritemode(0);
    setcolor(icolor);
    m.hidemouseptr();
    if (fill == 0) {
        myrect(ora, orb, x, y);
    } else {
        setfillstyle(1, icolor);
        bar(ora, orb, x, y);
    }
    m.showmouseptr();
    freepointer();
}

// Text: one typed line with its top-left corner at the clicked point,
// cut off at the canvas.
void text()
{
    if (!imagearea()) {
        fnc = id::text;
        return;
    }
    m.getmousepos(button, x, y);
    if (button != 1)
        return;
    textgetter("enter text");
    m.hidemouseptr();
    setcolor(icolor);
    settextstyle(font, 0, fontsize);
    canvasviewport();
    outtextxy(x - canvasrect.x1, y - canvasrect.y1, yotext);
    screenviewport();
    m.showmouseptr();
}

// Select: the outline flashes with a beep and goes again; the rectangle
// is kept in drag order, anchor first.
void selection()
{
    std::int16_t ora, orb;
    if (!drag(id::select, myrect, ora, orb))
        return;
    setcolor(icolor);
    m.hidemouseptr();
    myrect(ora, orb, x, y);
    sound(900);
    delay(90);
    nosound();
    myrect(ora, orb, x, y);
    setwritemode(0);
    select[0] = ora;
    select[1] = orb;
    select[2] = x;
    select[3] = y;
    m.showmouseptr();
    freepointer();
}

}  // namespace tavrin
