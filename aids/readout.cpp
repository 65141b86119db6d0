// Reading the program's screen: its widgets' looks are what tells. A
// button's label is written one pixel below the button's top edge, which a
// raised button has white and a pressed one black; a window's close box
// "X" is written on its title bar, right of its title; the current colour
// fills the box under the palette inside a black frame.
#include "aids/readout.h"

#include <algorithm>

#include "aids/seam.h"

namespace readout {

namespace {

// The program's main screen, as it draws it.
struct rectangle {
    int x1, y1, x2, y2;
    bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
constexpr rectangle toolbar{5, 50, 95, 305};
constexpr rectangle palette{5, 400, 85, 420};
constexpr int swatchx = 45, swatchy = 440;  // inside the current-colour box, (5,430)-(85,450)
constexpr std::uint8_t pressededge = 0;     // black
constexpr int near = 4;                     // pixels around a text that count as on it

constexpr const char* names[16] = {
    "black", "blue", "green", "cyan", "red", "magenta", "brown", "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
};

bool pressed(const screentext::line& l, const screentext::screenpixels& screen)
{
    return l.y > 0 && screen[l.y - 1][l.x] == pressededge;
}

// The close box's "X" on the title bar of the window the first open text titles.
bool closebox(const screentext::line& l, const screentext::line& title)
{
    return l.text == "X" && l.x > title.x && std::abs(l.y - title.y) <= 2;
}

}  // namespace

reading now(const screentext::screenpixels& screen)
{
    reading r;
    const std::vector<screentext::line> lines = screentext::lines(screen);
    std::vector<const screentext::line*> open;
    for (const screentext::line& l : lines) {
        if (l.picture)
            continue;
        if (l.open && (open.empty() || !closebox(l, *open.front())))
            open.push_back(&l);
        if (l.mainscreen && r.tool.empty() && toolbar.holds(l.x, l.y) && pressed(l, screen))
            r.tool = l.text;
    }
    std::stable_sort(open.begin(), open.end(), [](const screentext::line* a, const screentext::line* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    for (const screentext::line* l : open)
        r.open.push_back(l->text);
    r.colour = screen[swatchy][swatchx] & 15;
    return r;
}

std::string colourname(int colour)
{
    return names[colour & 15];
}

std::string where(int x, int y, const screentext::screenpixels& screen)
{
    std::string at = "x " + std::to_string(x) + ", y " + std::to_string(y);
    if (x > canvas::left && x < canvas::right && y > canvas::top && y < canvas::bottom)
        return at + " on the canvas, " + colourname(screen[y][x]);
    if (palette.holds(x, y))
        return at + " on the palette, " + colourname(screen[y][x]);
    for (const screentext::line& l : screentext::lines(screen))
        if (!l.picture && x >= l.x - near && x < l.x + l.width + near && y >= l.y - near && y < l.y + l.height + near)
            return at + " on " + l.text;
    return at;
}

}  // namespace readout
