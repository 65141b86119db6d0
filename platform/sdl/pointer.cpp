// The arrow's bitmap: 'X' outline, 'o' fill, blank transparent; the tip is
// the top-left corner.
#include "platform/sdl/pointer.h"

namespace pointer {

namespace {

// The arrow is drawn as text over a finished frame: a row stops where its string ends, and blanks
// inside it keep the pixels already there.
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

void draw(std::uint8_t (&frame)[vga::height][vga::width], int x, int y)
{
    int row = 0;
    for (const char* line : arrow) {
        int py = y + row++;
        if (py < 0 || py >= vga::height)
            continue;
        for (int col = 0; line[col]; col++) {
            int px = x + col;
            if (px >= 0 && px < vga::width && line[col] != ' ')
                frame[py][px] = line[col] == 'X' ? black : white;
        }
    }
}

}  // namespace pointer
