// Graphics start-up, windows, buttons, bevels, text fields and menus. Each
// widget leaves the library's colour, fill style and text style as its last
// step set them; callers rely on that (the logo text is written in the white
// that buttonclick leaves, dialog labels in the small style of openwindow).
#include "addons/addons.h"

#include "mouse/mouse.h"
#include "machine/colours.h"
#include "machine/graphics.h"

namespace tavrin {

namespace {

// The toolkit's standard text style: the small stroked font, horizontal, size 4.
void smallstyle()
{
    settextstyle(2, 0, 4);
}

// Four one-pixel edges: top and left in the first colour, then right and bottom in the second.
void bevel(int x1, int y1, int x2, int y2, int topleft, int bottomright)
{
    setcolor(topleft);
    line(x1, y1, x2, y1);
    line(x1, y1, x1, y2);
    setcolor(bottomright);
    line(x2, y1, x2, y2);
    line(x1, y2, x2, y2);
}

}  // namespace

void initaddons(const char* dir)
{
    int driver = 9;  // VGA
    int mode = 2;    // 640×480, 16 colours
    initgraph(&driver, &mode, dir);
    m.showmouseptr();
}

void openwindow(int x1, int y1, int x2, int y2, const char* text, int fillst, int titlecolor, int darkshade,
                int lightshade, int normalshade)
{
    setfillstyle(fillst, normalshade);
    bar(x1, y1, x2, y2);
    setfillstyle(1, titlecolor);
    bar(x1 + 1, y1 + 1, x2 - 1, y1 + 15);
    smallstyle();
    setcolor(white);
    outtextxy(x1 + 2, y1 + 2, text);
    bevel(x1, y1, x2, y2, lightshade, darkshade);
    buttonon(x2 - 15, y1 + 2, x2 - 3, y1 + 15, "X", 3);
}

void buttonon(int x1, int y1, int x2, int y2, const char* text, int spc)
{
    setfillstyle(1, lightgrey);
    bar(x1, y1, x2, y2);
    setcolor(black);
    outtextxy(x1 + spc + 1, y1 + 1, text);  // in the style the caller left current
    smallstyle();
    buttoneffect(x1, y1, x2, y2);
}

void buttoneffect(int x1, int y1, int x2, int y2)
{
    bevel(x1, y1, x2, y2, white, darkgrey);
}

void buttonclick(int x1, int y1, int x2, int y2)
{
    bevel(x1, y1, x2, y2, black, white);
}

void textfield(int x1, int y1, int length)
{
    setfillstyle(1, white);
    bar(x1, y1, x1 + 8 * length, y1 + 15);
    buttonclick(x1, y1, x1 + 8 * length, y1 + 15);
}

void menu(int xcol, int ycol, const char* const* list, int height, int width)
{
    setfillstyle(1, lightgrey);
    bar(xcol, ycol, xcol + 8 * width, ycol + 15 * height + 10);
    buttoneffect(xcol, ycol, xcol + 8 * width, ycol + 15 * height + 10);
    smallstyle();
    setcolor(black);
    for (int a = 0; a < height; a++)
        outtextxy(xcol + 3, ycol + 15 * a + 2, list[a]);
}

}  // namespace tavrin
