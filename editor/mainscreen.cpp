// The main screen, drawn once at start-up with its hit rectangles, and the
// press feedback of its buttons: sunk while pressed, raised again after.
#include "editor/mainscreen.h"

#include <cstdint>

#include "addons/addons.h"
#include "core/geometry.h"
#include "core/ownfiles.h"
#include "core/state.h"
#include "imagefile/pixeldump.h"
#include "machine/colours.h"
#include "machine/graphics.h"
#include "player/player.h"

namespace tavrin {

namespace {

// Tool-bar labels, two per row; the last three rows all take the two empty ones.
constexpr const char* labels[22] = {
    "Paint", "Draw", "Line", "ellipse", "Box", "Text", "Spray", "Inv.Col", "Cut", "Copy", "Paste",
    "Select", "Erase", "H.flip", "V.flip", "Font", "Filler", "S.Save", "Change", "BMP", "", ""};

// The menu buttons File, Edit, View and About, ids file to about.
struct menubutton {
    std::int16_t x1, y1, x2, y2;
    const char* label;
    int spc;
};
constexpr menubutton menubuttons[4] = {
    {5, 20, 35, 35, "File", 4}, {40, 20, 70, 35, "Edit", 4}, {75, 20, 105, 35, "View", 4}, {110, 20, 145, 35, "About", 3}};

// Thirteen rows of two buttons, registered as ids paint to lastblank.
void toolbar()
{
    std::int16_t k = 0;
    std::int16_t no = id::paint;
    for (std::int16_t y = 50; y <= 300; y += 20) {
        buttonon(5, y, 45, y + 15, labels[k], 3);
        ba(5, y, 45, std::int16_t(y + 15), no++);
        buttonon(50, y, 95, y + 15, labels[k + 1], 3);
        ba(50, y, 95, std::int16_t(y + 15), no++);
        if (k < 20)
            k += 2;
    }
}

void logo()
{
    setfillstyle(1, red);
    bar(5, 320, 85, 370);
    buttonclick(5, 320, 85, 370);
    settextstyle(4, 0, 2);
    outtextxy(11, 330, "Tavrin");  // in the white the sunken bevel leaves
    settextstyle(2, 0, 4);
}

// Sixteen cells of 11×11 pixels in two rows of eight, each overlapping its
// left and upper neighbours by one pixel.
void palette()
{
    for (int c = 0; c < 16; c++) {
        const int column = c % 8;
        const int row = c / 8;
        setfillstyle(1, c);
        bar(5 + 10 * column, 400 + 10 * row, 15 + 10 * column, 410 + 10 * row);
    }
}

}  // namespace

void start()
{
    m.hidemouseptr();
    openwindow(screenrect.x1, screenrect.y1, screenrect.x2, screenrect.y2, title, 1, blue, blue, cyan, lightblue);
    for (const auto& b : menubuttons)
        buttonon(b.x1, b.y1, b.x2, b.y2, b.label, b.spc);
    setfillstyle(1, white);
    ba(0, 0, 0, 0, id::none);
    for (std::int16_t n = 0; n < 4; n++)
        ba(menubuttons[n].x1, menubuttons[n].y1, menubuttons[n].x2, menubuttons[n].y2, std::int16_t(id::file + n));
    bar(canvasrect.x1, canvasrect.y1, canvasrect.x2, canvasrect.y2);
    toolbar();
    logo();
    palette();
    setfillstyle(1, black);
    bar(5, 430, 85, 450);
    ba(626, 3, 636, 12, id::close);
    ba(5, 400, 85, 420, id::palette);
    ba(canvasrect.x1, canvasrect.y1, canvasrect.x2, canvasrect.y2, id::canvas);
    clearclipboard();
    m.showmouseptr();
    music(tunefile);
}

void toolset(int no)
{
    m.hidemouseptr();
    for (int y = 50; y <= 300; y += 20) {
        buttoneffect(5, y, 45, y + 15);
        buttoneffect(50, y, 95, y + 15);
    }
    for (const auto& b : menubuttons)
        buttoneffect(b.x1, b.y1, b.x2, b.y2);
    buttonclick(buttons[no][0], buttons[no][1], buttons[no][2], buttons[no][3]);
    m.showmouseptr();
}

void lift(int no)
{
    m.hidemouseptr();
    buttoneffect(buttons[no][0], buttons[no][1], buttons[no][2], buttons[no][3]);
    m.showmouseptr();
}

}  // namespace tavrin
