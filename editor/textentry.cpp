// The text-entry dialog: one line typed into yotext, 6 pixels a character
// cell, ended by Enter. Backspace steps back one cell; there is no cancel.
#include <cstdint>

#include "addons/addons.h"
#include "core/state.h"
#include "editor/dialogs.h"
#include "imagefile/pixeldump.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace tavrin {

namespace {

constexpr int maxchars = sizeof yotext - 1;  // room left for the terminating zero

void fullbeep()  // a key that no longer fits
{
    sound(300);
    delay(50);
    nosound();
}

}  // namespace

void textgetter(const char* quest)
{
    m.hidemouseptr();
    back(150, 100, 400, 150, 0);
    openwindow(150, 100, 400, 150, quest, 1, blue, darkgrey, white, lightgrey);
    textfield(155, 118, 30);
    m.showmouseptr();
    setcolor(black);
    settextstyle(2, 0, 4);
    std::int16_t in2 = 0;
    std::int16_t xcn = 0;
    char in[2] = {0, 0};
    for (;;) {
        in[0] = char(getch());
        if (in[0] == 13)
            break;
        if (in[0] == 8) {
            if (xcn == 0)
                continue;
            in2 -= 6;
            xcn--;
            sound(900);
            nosound();
            setfillstyle(1, white);
            bar(158 + in2, 120, 158 + in2 + textwidth("W"), 120 + textheight("Wg"));
            continue;
        }
        if (xcn == maxchars) {
            fullbeep();
            continue;
        }
        setfillstyle(1, white);
        bar(158 + in2, 120, 158 + in2 + textwidth(in), 120 + textheight(in));
        if (in2 < 0)
            in2 = 0;
        if (in2 > 240)
            in2 = 240;
        outtextxy(158 + in2, 120, in);
        in2 += 6;
        yotext[xcn] = in[0];
        xcn++;
    }
    yotext[xcn] = 0;
    m.hidemouseptr();
    back(150, 100, 400, 150, 1);
    m.showmouseptr();
}

}  // namespace tavrin
