// The command dispatcher: one switch over the command ids of the registry.
// Canvas tools are entered from their button (they remember themselves in
// fnc) or from the canvas, which re-enters the remembered tool.
#include <cstdlib>

#include "bmp/bmp.h"
#include "core/geometry.h"
#include "core/loop.h"
#include "core/state.h"
#include "core/tools.h"
#include "editor/dialogs.h"
#include "editor/mainscreen.h"
#include "editor/menus.h"
#include "imagefile/pixeldump.h"
#include "imagefile/transforms.h"
#include "machine/clock.h"
#include "machine/graphics.h"

namespace tavrin {

namespace {

// Selective Save: the selected rectangle, to a file named by the user.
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
    lift(id::selectivesave);
    m.showmouseptr();
}

// Colour Change: every canvas pixel of the clicked colour takes icolor.
void change()
{
    if (!imagearea()) {
        fnc = id::change;
        return;
    }
    if (button == 1) {
        m.hidemouseptr();
        int c1 = getpixel(x, y);
        changer(c1);
        m.showmouseptr();
    }
}

// BMP import: a named BMP file drawn at the canvas's corner, clipped to it.
void bmpimport()
{
    textgetter("BMP-filename");
    if (yotext[0] != 0)
        importbmp(yotext);
}

// Colour pick: the colour under the pointer becomes the current colour.
void pick()
{
    m.hidemouseptr();
    icolor = std::uint16_t(getpixel(x, y));
    setfillstyle(1, icolor);
    bar(7, 432, 83, 448);
    m.showmouseptr();
}

// A transform of the whole canvas from its button, once per press.
void transform(void (*change)(), std::int16_t no)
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

// A file the import refuses is told; nothing is drawn then.
void importbmp(const char* name)
{
    m.hidemouseptr();
    canvasviewport();
    int result = BMPload(canvasrect.x1, canvasrect.y1, name);
    screenviewport();
    lift(id::bmp);
    m.showmouseptr();
    if (result == -1)
        say("file not found");
    else if (result < 0)
        say("cannot read this BMP");
}

void search(std::int16_t no)
{
    switch (no) {
    case id::file:
        filemenu();
        delay(90);
        break;
    case id::edit:
        editmenu();
        delay(90);
        break;
    case id::view:
        say("Currently not available");
        lift(id::view);
        break;
    case id::about:
        aboutwindow();
        delay(90);
        lift(id::about);
        break;
    case id::paint:
        paint();
        break;
    case id::draw:
        draw();
        break;
    case id::line:
        drawline();
        break;
    case id::ellipse:
        drawellipse();
        break;
    case id::box:
        box();
        break;
    case id::text:
        text();
        break;
    case id::spray:
        spray();
        break;
    case id::invert:
        transform(invertcolors, id::invert);
        break;
    case id::cut:
        cut();
        waitup();
        break;
    case id::copy:
        copy();
        waitup();
        break;
    case id::paste:
        paste();
        waitup();
        break;
    case id::select:
        selection();
        break;
    case id::erase:
        erase();
        break;
    case id::hflip:
        transform(fliphorizontal, id::hflip);
        break;
    case id::vflip:
        transform(flipvertical, id::vflip);
        break;
    case id::fonts:
        fontwindow();
        delay(90);
        break;
    case id::filler:
        fillwindow();
        delay(90);
        break;
    case id::selectivesave:
        selectivesave();
        break;
    case id::change:
        change();
        break;
    case id::bmp:
        bmpimport();
        break;
    case id::close:
        closegraph();
        std::exit(1);
    case id::palette:
        pick();
        break;
    case id::canvas:
        if (imagearea() && button == 1)
            search(fnc);
        break;
    case id::fillon:
        fill = 1;
        loopmain = 0;
        break;
    case id::filloff:
        fill = 0;
        loopmain = 0;
        break;
    default:
        if (no >= id::firstfont && no <= id::lastfont) {
            font = std::int16_t(no - id::firstfont);
            pickcount();
        } else if (no >= id::firstsize && no <= id::lastsize) {
            fontsize = std::int16_t(no - id::firstsize + 1);
            pickcount();
        }
        break;
    }
}

}  // namespace tavrin
