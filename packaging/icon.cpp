// Draws the program's icon with the program itself: the main screen is
// drawn on the headless machine and its logo box, centred on the window's
// light blue, becomes a 96×96 PNG. Usage: tavrin-icon OUT.png
#include <png.h>

#include <cstdio>

#include "editor/mainscreen.h"
#include "addons/addons.h"
#include "platform/graphics.h"
#include "platform/palette.h"
#include "platform/replay/replay.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavrin-icon OUT.png\n");
        return 2;
    }
    replay::begin("");
    tavrin::initaddons("");
    tavrin::start();
    constexpr int size = 96, left = 5, top = 320, w = 81, h = 51;
    static std::uint8_t pixels[size][size][3];
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            int sx = x - (size - w) / 2, sy = y - (size - h) / 2;
            int c = sx >= 0 && sx < w && sy >= 0 && sy < h ? vga::screen[top + sy][left + sx] : 9;
            pixels[y][x][0] = vga::palette[c].r;
            pixels[y][x][1] = vga::palette[c].g;
            pixels[y][x][2] = vga::palette[c].b;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = size;
    image.height = size;
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, argv[1], 0, pixels, 0, nullptr)) {
        std::fprintf(stderr, "tavrin-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
