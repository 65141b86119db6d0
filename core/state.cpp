// The shared state and its start-up values, the registry writer and the canvas test.
#include "core/state.h"

#include <algorithm>
#include <cstring>

#include "core/geometry.h"
#include "machine/colours.h"

namespace tavrin {

std::int16_t x;
std::int16_t y;
std::int16_t button;
std::int16_t font;
std::int16_t fill;
std::int16_t loopmain;
std::int16_t fontsize;
std::int16_t fontwc;
std::uint16_t icolor;
char title[11] = "Tavrin 3.1";
char yotext[30];
char savename[30];
std::int16_t buttons[id::count][4];
std::int16_t select[4];
std::int16_t fnc;

namespace {

// The variables hold their start-up values from load time on, as the
// program's own start needs nothing else.
[[maybe_unused]] const bool started = (startstate(), true);

}  // namespace

void startstate()
{
    x = y = button = 0;
    font = 2;
    fill = 0;
    loopmain = 1;
    fontsize = 4;
    fontwc = 0;
    icolor = black;
    std::memset(yotext, 0, sizeof yotext);
    std::strcpy(savename, newname);
    std::memset(buttons, 0, sizeof buttons);
    const rect first = inset(canvasrect, 1);  // the top-left pixel of the canvas's inside
    select[0] = select[2] = first.x1;
    select[1] = select[3] = first.y1;
    fnc = id::none;
}

void ba(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t n)
{
    buttons[n][0] = x1;
    buttons[n][1] = y1;
    buttons[n][2] = x2;
    buttons[n][3] = y2;
}

std::int16_t imagearea()
{
    m.getmousepos(button, x, y);
    return strictlyinside(canvasrect, x, y);
}

void waitup()
{
    do
        m.getmousepos(button, x, y);
    while (button != 0);
}

// A copy, so that later text entries for other purposes leave the name alone.
void keepname()
{
    static_assert(sizeof savename == sizeof yotext);
    std::memcpy(savename, yotext, sizeof savename);
}

// The selection keeps the drag's order; what is copied or saved of it is the
// rectangle the user dragged, whichever way the drag went.
void selectionbox(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2)
{
    x1 = std::min(select[0], select[2]);
    y1 = std::min(select[1], select[3]);
    x2 = std::max(select[0], select[2]);
    y2 = std::max(select[1], select[3]);
}

}  // namespace tavrin
