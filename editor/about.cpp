// The About box: the program's name and version, its authors and where
// to find help, until any button is pressed anywhere.
#include "addons/addons.h"
#include "core/state.h"
#include "editor/dialogs.h"
#include "imagefile/pixeldump.h"
#include "machine/colours.h"
#include "machine/graphics.h"

// Where help is found, on the box's last line: the manual page, or the help
// that a build without manual pages names in its place (TAVRIN_HELP, set by
// the browser page's build).
#ifndef TAVRIN_HELP
#define TAVRIN_HELP "man tavrin, tavrin --help"
#endif

namespace tavrin {

void aboutwindow()
{
    m.hidemouseptr();
    back(200, 100, 450, 200, 0);
    openwindow(200, 100, 450, 200, title, 1, red, black, lightgrey, black);
    settextstyle(2, 0, 4);
    setcolor(yellow);
    outtextxy(205, 115, "Tavrin 3.1");
    outtextxy(205, 130, "   by the Tavrin developers");
    outtextxy(205, 145, "   Help: " TAVRIN_HELP);
    m.showmouseptr();
    // The press that opened the box is still held: only a new one closes it.
    waitup();
    do
        m.getmousepos(button, x, y);
    while (button == 0);
    m.hidemouseptr();
    back(200, 100, 450, 200, 1);
    m.showmouseptr();
    waitup();
}

}  // namespace tavrin
