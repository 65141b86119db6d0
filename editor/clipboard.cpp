// Cut, Copy and Paste on the selection, through the clipboard file. Each
// raises its own tool button afterwards and leaves the pointer as it is.
#include "core/state.h"
#include "editor/mainscreen.h"
#include "editor/menus.h"
#include "imagefile/pixeldump.h"
#include "machine/colours.h"
#include "machine/graphics.h"

namespace tavrin {

// Cut only whitens: the clipboard keeps what it held.
void cut()
{
    setfillstyle(1, white);
    bar(select[0], select[1], select[2], select[3]);
    lift(id::cut);
}

// Copy and Paste take the selection's corners in order, so a selection
// dragged up or to the left is copied and pasted like any other.
void copy()
{
    std::int16_t x1, y1, x2, y2;
    selectionbox(x1, y1, x2, y2);
    backtotal(x1, y1, x2, y2, 0);
    lift(id::copy);
}

void paste()
{
    std::int16_t x1, y1, x2, y2;
    selectionbox(x1, y1, x2, y2);
    backtotal(x1, y1, x2, y2, 1);
    lift(id::paste);
}

}  // namespace tavrin
