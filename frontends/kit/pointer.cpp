// The arrow's bitmap: 'X' outline, 'o' fill, blank transparent; the tip is
// the top-left corner. And the screenful a front end shows, composed.
#include "frontends/kit/pointer.h"

#include <cstring>

namespace pointer {

namespace {

constexpr const char* arrow[] = {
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

}  // namespace

void draw(screenful& s, int x, int y)
{
    int row = 0;
    for (const char* line : arrow) {
        int py = y + row++;
        if (py < 0 || py >= vga::height)
            continue;
        for (int col = 0; line[col]; col++) {
            int px = x + col;
            if (px >= 0 && px < vga::width && line[col] != ' ')
                s[py][px] = line[col] == 'X' ? black : white;
        }
    }
}

void compose(screenful& out, const screenful* picture, const look& now)
{
    if (now.graphics && picture)
        std::memcpy(out, *picture, sizeof out);
    else
        std::memset(out, 0, sizeof out);
    if (now.pointer)
        draw(out, now.x, now.y);
}

}  // namespace pointer
