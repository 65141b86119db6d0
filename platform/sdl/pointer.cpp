// The arrow's bitmap: 'X' outline, 'o' fill, blank transparent; the tip is
// the top-left corner.
#include "platform/sdl/pointer.h"

#include "platform/graphics.h"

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

constexpr std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF;

}  // namespace

void draw(std::uint32_t* frame, int pitch, int x, int y)
{
    int row = 0;
    for (const char* line : arrow) {
        int py = y + row++;
        if (py < 0 || py >= vga::height)
            continue;
        for (int col = 0; line[col]; col++) {
            int px = x + col;
            if (px < 0 || px >= vga::width || line[col] == ' ')
                continue;
            frame[py * pitch + px] = line[col] == 'X' ? black : white;
        }
    }
}

}  // namespace pointer
