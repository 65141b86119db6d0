// The arrow's bitmap: 'X' outline, 'o' fill, blank transparent; the tip is
// the top-left corner. Larger, each of its pixels is a square of them, with
// a white ring one pixel wide around the whole. And the screenful a front
// end shows, composed.
#include "frontends/kit/pointer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "frontends/kit/loupe.h"

namespace pointer {

namespace {

constexpr std::string_view arrow[arrowheight] = {
    "X",
    "XX",
    "XoX",
    "XooX",
    "XoooX",
    "XooooX",
    "XoooooX",
    "XooooooX",
    "XoooooooX",
    "XooooooooX",
    "XoooooooooX",
    "XooooooXXXXX",
    "XoooXooX",
    "XooXXooX",
    "XoX  XooX",
    "XX   XooX",
    "X     XooX",
    "      XooX",
    "       XX",
};

constexpr std::uint8_t black = 0, white = 15;

// The arrow's pixel at column col, row row of the bitmap: 'X', 'o' or ' '.
constexpr char at(int col, int row)
{
    if (row < 0 || row >= arrowheight || col < 0)
        return ' ';
    const std::string_view line = arrow[row];
    return col < int(line.size()) ? line[std::size_t(col)] : ' ';
}

// Whether the pixel (dx, dy) from the tip lies on the arrow drawn at size.
constexpr bool onarrow(int dx, int dy, int size)
{
    return dx >= 0 && dy >= 0 && at(dx / size, dy / size) != ' ';
}

// The arrow at a size, ringed from 2 on, as pixels from one up and left of
// the tip: none, black or white.
constexpr int border = 1;
constexpr int widest = arrowwidth * sizes + 2 * border, tallest = arrowheight * sizes + 2 * border;
enum pixel : std::uint8_t { none, ink, fill };
struct sprite {
    pixel px[tallest][widest] = {};
};

constexpr sprite make(int size)
{
    sprite s;
    for (int dy = -border; dy < arrowheight * size + border; dy++)
        for (int dx = -border; dx < arrowwidth * size + border; dx++) {
            pixel& p = s.px[dy + border][dx + border];
            if (onarrow(dx, dy, size)) {
                p = at(dx / size, dy / size) == 'X' ? ink : fill;
                continue;
            }
            bool beside = false;
            for (int ny = dy - 1; ny <= dy + 1; ny++)
                for (int nx = dx - 1; nx <= dx + 1; nx++)
                    beside = beside || onarrow(nx, ny, size);
            if (beside && size > 1)
                p = fill;
        }
    return s;
}

constexpr sprite sprites[sizes] = {make(1), make(2), make(3)};

}  // namespace

int nextsize(int size)
{
    return size % sizes + 1;
}

void draw(screenful& s, int x, int y, int size)
{
    const sprite& arrowof = sprites[std::clamp(size, 1, sizes) - 1];
    for (int row = 0; row < tallest; row++) {
        const int py = y - border + row;
        if (py < 0 || py >= vga::height)
            continue;
        for (int col = 0; col < widest; col++) {
            const int px = x - border + col;
            const pixel p = arrowof.px[row][col];
            if (p != none && px >= 0 && px < vga::width)
                s[py][px] = p == ink ? black : white;
        }
    }
}

void compose(screenful& out, const screenful* picture, const look& now)
{
    if (now.graphics && picture)
        std::memcpy(out, *picture, sizeof out);
    else
        std::memset(out, 0, sizeof out);
    if (now.graphics && picture && now.zoom)
        loupe::draw(out, *picture, now.x, now.y, now.zoom, arrowwidth * now.size + border);
    if (now.pointer)
        draw(out, now.x, now.y, now.size);
}

}  // namespace pointer
