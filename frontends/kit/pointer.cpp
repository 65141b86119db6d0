// The arrow's bitmap: 'X' outline, 'o' fill, blank transparent; the tip is
// the top-left corner. Larger, each of its pixels is a square of them, with
// a white ring one pixel wide around the whole. And the screenful a front
// end shows, composed.
#include "frontends/kit/pointer.h"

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
char at(int col, int row)
{
    if (row < 0 || row >= arrowheight || col < 0)
        return ' ';
    const std::string_view line = arrow[row];
    return col < int(line.size()) ? line[std::size_t(col)] : ' ';
}

void plot(screenful& s, int px, int py, std::uint8_t c)
{
    if (px >= 0 && px < vga::width && py >= 0 && py < vga::height)
        s[py][px] = c;
}

// Whether the pixel (dx, dy) from the tip lies on the arrow drawn at size.
bool onarrow(int dx, int dy, int size)
{
    return dx >= 0 && dy >= 0 && at(dx / size, dy / size) != ' ';
}

// The white ring around a larger arrow: the pixels beside it that are not its own.
void ring(screenful& s, int x, int y, int size)
{
    for (int dy = -1; dy <= arrowheight * size; dy++)
        for (int dx = -1; dx <= arrowwidth * size; dx++) {
            if (onarrow(dx, dy, size))
                continue;
            bool beside = false;
            for (int ny = dy - 1; ny <= dy + 1 && !beside; ny++)
                for (int nx = dx - 1; nx <= dx + 1 && !beside; nx++)
                    beside = onarrow(nx, ny, size);
            if (beside)
                plot(s, x + dx, y + dy, white);
        }
}

}  // namespace

int nextsize(int size)
{
    return size % sizes + 1;
}

void draw(screenful& s, int x, int y, int size)
{
    if (size > 1)
        ring(s, x, y, size);
    for (int dy = 0; dy < arrowheight * size; dy++)
        for (int dx = 0; dx < arrowwidth * size; dx++) {
            char c = at(dx / size, dy / size);
            if (c != ' ')
                plot(s, x + dx, y + dy, c == 'X' ? black : white);
        }
}

void compose(screenful& out, const screenful* picture, const look& now)
{
    if (now.graphics && picture)
        std::memcpy(out, *picture, sizeof out);
    else
        std::memset(out, 0, sizeof out);
    if (now.graphics && picture && now.zoom)
        loupe::draw(out, *picture, now.x, now.y, now.zoom, now.size);
    if (now.pointer)
        draw(out, now.x, now.y, now.size);
}

}  // namespace pointer
