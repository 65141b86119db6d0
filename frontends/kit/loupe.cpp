// The magnifier's square: placed at the first corner around the pointer
// where it fits whole on the screen, up and to the left first, and filled
// cell by cell from the picture.
#include "frontends/kit/loupe.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "machine/palette.h"

namespace loupe {

namespace {

constexpr int side = 108;  // about the square's inside, in pixels, at every zoom
constexpr std::uint8_t black = 0, darkgrey = 8, white = 15;

int cellsfor(int zoom)
{
    int n = side / zoom;
    return n % 2 ? n : n - 1;
}

bool fits(int x, int y, int length)
{
    return x >= 0 && y >= 0 && x + length <= vga::width && y + length <= vga::height;
}

// Black or white, whichever stands out more against colour c.
std::uint8_t against(std::uint8_t c)
{
    const vga::rgb& p = vga::palette[c & 15];
    return 299 * p.r + 587 * p.g + 114 * p.b >= 128 * 1000 ? black : white;
}

void fill(screenful& out, int x, int y, int w, int h, std::uint8_t c)
{
    for (int row = y; row < y + h; row++)
        std::fill(&out[row][x], &out[row][x] + w, c);
}

void outline(screenful& out, int x, int y, int w, int h, std::uint8_t c)
{
    fill(out, x, y, w, 1, c);
    fill(out, x, y + h - 1, w, 1, c);
    fill(out, x, y, 1, h, c);
    fill(out, x + w - 1, y, 1, h, c);
}

}  // namespace

int nextzoom(int zoom)
{
    const int* z = std::find(std::begin(zooms), std::end(zooms), zoom);
    return z == std::end(zooms) || z + 1 == std::end(zooms) ? zooms[0] : z[1];
}

square place(int px, int py, int zoom, int arrowwidth)
{
    const int cells = cellsfor(zoom), length = cells * zoom + 2 * frame;
    const int left = px - gap - length, right = px + gap, above = py - gap - length, below = py + gap;
    const int pastarrow = px + arrowwidth + gap;  // right of the arrow, which hangs below the tip
    const square tries[] = {
        {left, above, length, cells}, {right, above, length, cells},
        {left, below, length, cells}, {pastarrow, below, length, cells},
    };
    for (const square& s : tries)
        if (fits(s.x, s.y, s.side))
            return s;
    return tries[3];
}

void draw(screenful& out, const screenful& picture, int px, int py, int zoom, int arrowwidth)
{
    const square s = place(px, py, zoom, arrowwidth);
    if (!fits(s.x, s.y, s.side))
        return;
    outline(out, s.x, s.y, s.side, s.side, black);
    outline(out, s.x + 1, s.y + 1, s.side - 2, s.side - 2, white);
    const int grid = zoom >= gridfrom ? 1 : 0, half = s.cells / 2, inside = frame;
    for (int row = 0; row < s.cells; row++)
        for (int col = 0; col < s.cells; col++) {
            const int sx = px - half + col, sy = py - half + row;
            const bool onscreen = sx >= 0 && sx < vga::width && sy >= 0 && sy < vga::height;
            const int x = s.x + inside + col * zoom, y = s.y + inside + row * zoom;
            fill(out, x, y, zoom - grid, zoom - grid, onscreen ? picture[sy][sx] : black);
            if (grid) {
                fill(out, x + zoom - 1, y, 1, zoom, darkgrey);
                fill(out, x, y + zoom - 1, zoom, 1, darkgrey);
            }
        }
    const int cx = s.x + inside + half * zoom, cy = s.y + inside + half * zoom;
    const std::uint8_t under = px >= 0 && px < vga::width && py >= 0 && py < vga::height ? picture[py][px] : black;
    outline(out, cx - 1, cy - 1, zoom - grid + 2, zoom - grid + 2, against(under));
}

}  // namespace loupe
