// The shared state with its start-up values, the registry writer and the canvas test.
#include "core/state.h"

#include <algorithm>
#include <cstring>

namespace tavrin {

std::int16_t x = 0;
std::int16_t y = 0;
std::int16_t button = 0;
std::int16_t font = 2;
std::int16_t fill = 0;
std::int16_t loopmain = 1;
std::int16_t fontsize = 4;
std::int16_t fontwc = 0;
std::uint16_t icolor = 0;
char title[11] = "Tavrin 3.1";
char yotext[30] = "";
char savename[30] = "tempo.dat";
std::int16_t buttons[70][4] = {};
std::int16_t select[4] = {101, 51, 101, 51};
std::int16_t fnc = 0;
mouse m;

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
    return x > 100 && y > 50 && x < 635 && y < 450;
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
