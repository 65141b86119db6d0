// The File and Edit menus: modal polling loops over a drop-down box, which
// stay open while the pointer is in their keep-open rectangle and choose an
// item by the pointer's row while the left button alone is down, a press
// made after the one that opened the menu.
#include "editor/menus.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <string>

#include "addons/addons.h"
#include "core/geometry.h"
#include "core/state.h"
#include "core/tools.h"
#include "editor/dialogs.h"
#include "editor/mainscreen.h"
#include "imagefile/pixeldump.h"
#include "machine/clock.h"
#include "machine/colours.h"
#include "aids/seam.h"
#include "machine/graphics.h"

namespace tavrin {

namespace {

constexpr const char* filem[5] = {"New", "Open", "Save", "Save As", "Exit"};
constexpr const char* editm[3] = {"Cut", "Copy", "Paste"};

// A menu's box goes away, the screen under it comes back and its button rises.
void closemenu(int x1, int y1, int x2, int y2, int no)
{
    m.hidemouseptr();
    back(x1, y1, x2, y2, 1);
    lift(no);
    m.showmouseptr();
}

void closefilemenu()
{
    closemenu(5, 40, 70, 140, id::file);
}

// Whether the press that opened the menu is still held, as of the last
// poll: slid over the items it chooses none of them. Once let go, it is over.
bool stillopening(bool& opening)
{
    opening = opening && button != 0;
    return opening;
}

}  // namespace

void filemenu()
{
    const char* items[5];
    std::copy(std::begin(filem), std::end(filem), items);
    m.hidemouseptr();
    back(5, 40, 70, 140, 0);
    menu(5, 40, items, 5, 7);
    m.showmouseptr();
    m.getmousepos(button, x, y);
    bool opening = button != 0;
    int lc = 1;
    int mc = 0;
    // The bands do not follow the 15-pixel pitch of the items: the Open band
    // is 19 rows high and the three below it lie 5 rows under their texts.
    while (x > 5 && x < 60 && y > 20 && y < 140 && lc == 1) {
        m.getmousepos(button, x, y);
        if (stillopening(opening) || button != 1)
            continue;
        if (y > 40 && y < 55) {
            setfillstyle(1, white);
            bar(canvasrect.x1, canvasrect.y1, canvasrect.x2, canvasrect.y2);
            std::strcpy(savename, newname);
            lc = 0;
        } else if (y > 55 && y < 75) {
            lc = 0;
            mc = 1;
            closefilemenu();
            textgetter("Open-filename");
            if (yotext[0] != 0) {
                loadimage(canvasrect.x1, canvasrect.y1, yotext);
                keepname();
            }
        } else if (y > 75 && y < 90) {
            lc = 0;
            mc = 1;
            closefilemenu();
            saveimage(canvasrect.x1, canvasrect.y1, canvasrect.x2, canvasrect.y2, savename);
        } else if (y > 90 && y < 105) {
            lc = 0;
            mc = 1;
            closefilemenu();
            textgetter("Save As-filename");
            if (yotext[0] != 0) {
                saveimage(canvasrect.x1, canvasrect.y1, canvasrect.x2, canvasrect.y2, yotext);
                keepname();
            }
        } else if (y > 105 && y < 120) {
            closegraph();
            std::exit(1);
        }
    }
    if (mc == 0)
        closefilemenu();
    // The press that chose or closed must not reach what lies beneath.
    waitup();
}

void editmenu()
{
    const char* items[3];
    std::copy(std::begin(editm), std::end(editm), items);
    m.hidemouseptr();
    back(40, 35, 85, 90, 0);
    menu(40, 35, items, 3, 5);
    m.showmouseptr();
    m.getmousepos(button, x, y);
    bool opening = button != 0;
    int lc = 1;
    delay(50);
    while (x > 40 && x < 85 && y > 20 && y < 90 && lc == 1) {
        m.getmousepos(button, x, y);
        if (stillopening(opening) || button != 1)
            continue;
        if (y > 40 && y < 55) {
            cut();
            lc = 0;
        } else if (y > 55 && y < 70) {
            copy();
            lc = 0;
        } else if (y > 70 && y < 85) {
            paste();
            lc = 0;
        }
    }
    closemenu(40, 35, 85, 90, id::edit);
    waitup();
}

// A picture opened from outside takes its name, as Open gives it, when the
// name fits where the name is kept; a longer one makes it a new picture, as
// New names it, so that a Save cannot go to the picture shown before. A BMP
// keeps the current name, as the BMP button does: a Save under its name
// would put a picture of the program's own format in place of the BMP. A
// file that is no picture is told.
void openposted()
{
    postedfile posted;
    while (nextposted(posted)) {
        const char* kept = posted.name.c_str();
        if (posted.bmp) {
            importbmp(kept);
            continue;
        }
        if (posted.problem) {
            say(posted.problem);
            continue;
        }
        loadimage(canvasrect.x1, canvasrect.y1, kept);
        if (posted.name.size() < sizeof savename)
            std::strcpy(savename, kept);
        else
            std::strcpy(savename, newname);
    }
}

}  // namespace tavrin
