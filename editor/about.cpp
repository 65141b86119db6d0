// The About box: the program's name and version, its authors and where
// to find help, until any button is pressed anywhere.
#include "addons/addons.h"
#include "core/state.h"
#include "editor/dialogs.h"
#include "imagefile/pixeldump.h"
#include "machine/colours.h"
#include "machine/graphics.h"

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
    outtextxy(205, 145, "   Help: man tavrin, tavrin --help");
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
