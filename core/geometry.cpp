// The viewports and pointer ranges of the screen's geometry.
#include "core/geometry.h"

#include "mouse/mouse.h"
#include "machine/graphics.h"

namespace tavrin {

void canvasviewport()
{
    setviewport(canvasrect.x1, canvasrect.y1, canvasrect.x2, canvasrect.y2, 1);
}

void screenviewport()
{
    setviewport(screenrect.x1, screenrect.y1, screenrect.x2, screenrect.y2, 1);
}

void confinepointer(rect r)
{
    m.restrictmouseptr(r.x1, r.y1, r.x2, r.y2);
}

void freepointer()
{
    confinepointer(screenrect);
}

}  // namespace tavrin
