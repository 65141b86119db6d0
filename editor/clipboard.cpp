// Cut, Copy and Paste on the selection, through the clipboard file. Each
// raises its own tool button afterwards and leaves the pointer as it is.
#include "core/state.h"
#include "editor/mainscreen.h"
#include "editor/menus.h"
#include "imagefile/pixeldump.h"
#include "platform/graphics.h"

namespace tavrin {

// Cut only whitens: the clipboard keeps what it held.
void cut()
{
    setfillstyle(1, 15);
    bar(select[0], select[1], select[2], select[3]);
    lift(13);
}

void copy()
{
    backtotal(select[0], select[1], select[2], select[3], 0);
    lift(14);
}

void paste()
{
    backtotal(select[0], select[1], select[2], select[3], 1);
    lift(15);
}

}  // namespace tavrin
