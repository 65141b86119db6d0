// The message box: one line of text and an OK button, closed by a left press
// strictly inside OK. The press is over before control goes back, so it
// cannot reach whatever lies under the box.
#include "addons/addons.h"
#include "core/state.h"
#include "editor/dialogs.h"
#include "imagefile/pixeldump.h"
#include "machine/clock.h"
#include "machine/colours.h"
#include "machine/graphics.h"

namespace tavrin {

void say(const char* text)
{
    m.hidemouseptr();
    settextstyle(2, 0, 4);
    int width = textwidth(text) + 20;
    int height = 60;
    back(150, 100, 150 + width, 100 + height, 0);
    openwindow(150, 100, 150 + width, 160, title, 1, blue, darkgrey, white, lightgrey);
    setcolor(black);
    buttonon(160, 143, 180, 158, "OK", 3);
    setcolor(black);
    outtextxy(160, 120, text);
    m.showmouseptr();
    bool lc = true;
    while (lc) {
        m.getmousepos(button, x, y);
        if (button == 1 && x > 160 && x < 180 && y > 143 && y < 158)
            lc = false;
    }
    m.hidemouseptr();
    back(150, 100, 150 + width, 100 + height, 1);
    m.showmouseptr();
    waitup();
    delay(90);
}

}  // namespace tavrin
