// The command dispatcher: one switch over the command ids of the registry.
// Canvas tools are entered from their button (they remember themselves in
// fnc) or from the canvas (id 33), which re-enters the remembered tool.
#include <cstdlib>

#include "bmp/bmp.h"
#include "core/loop.h"
#include "core/state.h"
#include "core/tools.h"
#include "editor/dialogs.h"
#include "editor/mainscreen.h"
#include "editor/menus.h"
#include "imagefile/pixeldump.h"
#include "imagefile/transforms.h"
#include "platform/clock.h"
#include "platform/graphics.h"

namespace tavrin {

namespace {

// Selective Save (22): the selected rectangle, to a file named by the user.
void selectivesave()
{
    textgetter("Selective Save");
    if (yotext[0] != 0) {
        std::int16_t x1, y1, x2, y2;
        selectionbox(x1, y1, x2, y2);
        m.hidemouseptr();
        saveimage(x1, y1, x2, y2, yotext);
        keepname();
    }
    lift(22);
    m.showmouseptr();
}

// Colour Change (23): every canvas pixel of the clicked colour takes icolor.
void change()
{
    if (!imagearea()) {
        fnc = 23;
        return;
    }
    if (button == 1) {
        m.hidemouseptr();
        int c1 = getpixel(x, y);
        changer(c1);
        m.showmouseptr();
    }
}

// BMP import (24): a named BMP file drawn at the canvas's corner, clipped to it.
void bmpimport()
{
    textgetter("BMP-filename");
    if (yotext[0] == 0)
        return;
    m.hidemouseptr();
    setviewport(100, 50, 635, 450, 1);
    BMPload(100, 50, yotext);
    setviewport(0, 0, 639, 479, 1);
    lift(24);
    m.showmouseptr();
}

// Colour pick (32): the colour under the pointer becomes the current colour.
void pick()
{
    m.hidemouseptr();
    icolor = std::uint16_t(getpixel(x, y));
    setfillstyle(1, icolor);
    bar(7, 432, 83, 448);
    m.showmouseptr();
}

// A transform of the whole canvas from its button, once per press.
void transform(void (*change)(), int no)
{
    m.hidemouseptr();
    change();
    lift(no);
    m.showmouseptr();
    waitup();
}

// A pick in Choose Fonts: the second one closes the dialog.
void pickcount()
{
    fontwc++;
    delay(150);
    if (fontwc == 2)
        loopmain = 0;
}

}  // namespace

void search(std::int16_t no)
{
    switch (no) {
    case 1:
        filemenu();
        delay(90);
        break;
    case 2:
        editmenu();
        delay(90);
        break;
    case 3:
        say("Currently not available");
        lift(3);
        break;
    case 4:
        aboutwindow();
        delay(90);
        lift(4);
        break;
    case 5:
        paint();
        break;
    case 6:
        draw();
        break;
    case 7:
        drawline();
        break;
    case 8:
        drawellipse();
        break;
    case 9:
        box();
        break;
    case 10:
        text();
        break;
    case 11:
        spray();
        break;
    case 12:
        transform(invertcolors, 12);
        break;
    case 13:
        cut();
        waitup();
        break;
    case 14:
        copy();
        waitup();
        break;
    case 15:
        paste();
        waitup();
        break;
    case 16:
        selection();
        break;
    case 17:
        erase();
        break;
    case 18:
        transform(fliphorizontal, 18);
        break;
    case 19:
        transform(flipvertical, 19);
        break;
    case 20:
        fontwindow();
        delay(90);
        break;
    case 21:
        fillwindow();
        delay(90);
        break;
    case 22:
        selectivesave();
        break;
    case 23:
        change();
        break;
    case 24:
        bmpimport();
        break;
    case 31:
        closegraph();
        std::exit(1);
    case 32:
        pick();
        break;
    case 33:
        if (imagearea() && button == 1)
            search(fnc);
        break;
    case 34:
        fill = 1;
        loopmain = 0;
        break;
    case 35:
        fill = 0;
        loopmain = 0;
        break;
    case 37: case 38: case 39: case 40: case 41: case 42:
    case 43: case 44: case 45: case 46: case 47: case 48:
        font = std::int16_t(no - 37);
        pickcount();
        break;
    case 49: case 50: case 51: case 52: case 53:
    case 54: case 55: case 56: case 57: case 58:
        fontsize = std::int16_t(no - 48);
        pickcount();
        break;
    default:
        break;
    }
}

}  // namespace tavrin
