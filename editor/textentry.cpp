// The text-entry dialog: one line typed into yotext, 6 pixels a character
// cell, ended by Enter. Backspace steps back one cell, Escape gives up with
// an empty answer; extended keys and other control characters are ignored.
#include <cstdint>

#include "addons/addons.h"
#include "core/state.h"
#include "editor/dialogs.h"
#include "imagefile/pixeldump.h"
#include "machine/clock.h"
#include "machine/colours.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/speaker.h"

namespace tavrin {

namespace {

constexpr int maxchars = sizeof yotext - 1;  // room left for the terminating zero

// What getch gives for the keys the dialog knows; below 32, nothing else counts.
constexpr char extended = 0;    // an arrow or function key: its scan code follows
constexpr char backspace = 8;
constexpr char enter = 13;
constexpr char escape = 27;
constexpr unsigned char firstprintable = 32;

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
        if (in[0] == enter)
            break;
        if (in[0] == escape) {
            xcn = 0;  // an empty answer, which every caller takes as "do nothing"
            break;
        }
        if (in[0] == extended) {
            getch();  // its scan code
            continue;
        }
        if (in[0] == backspace) {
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
        if (static_cast<unsigned char>(in[0]) < firstprintable)
            continue;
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
