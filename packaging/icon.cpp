// Draws the program's icon at one size with the program's own graphics
// library on the headless machine: the red logo box of the main screen,
// with what can still be read at that size. From 96 pixels up it holds the
// word "Tavrin" in the logo's Gothic letters; below that only a "T", in
// Gothic at 64, and as a block letter up to 48, where strokes would blur.
// Outside the box the icon is transparent.
// Usage: tavrin-icon SIZE OUT.png
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "machine/colours.h"
#include "machine/graphics.h"
#include "machine/palette.h"
#include "frontends/replay/replay.h"

namespace {

constexpr int gothic = 4;

// The largest size of the Gothic font at which text fits the width and height.
int fitting(const char* text, int width, int height)
{
    int best = 1;
    for (int size = 1; size <= 10; size++) {
        settextstyle(gothic, 0, size);
        if (textwidth(text) <= width && textheight(text) <= height)
            best = size;
    }
    settextstyle(gothic, 0, best);
    return best;
}

// Text centred in the box x1, y1, x2, y2 in the current style, its strokes
// drawn weight pixels wide: one-pixel strokes fade on a large icon.
void centred(const char* text, int x1, int y1, int x2, int y2, int weight)
{
    int x = (x1 + x2 + 1 - textwidth(text) - weight + 1) / 2, y = (y1 + y2 + 1 - textheight(text) - weight + 1) / 2;
    for (int dx = 0; dx < weight; dx++)
        for (int dy = 0; dy < weight; dy++)
            outtextxy(x + dx, y + dy, text);
}

// The box fills the icon but for a margin; a word needs a wider box than high.
void draw(int size, int& top, int& bottom)
{
    const int margin = std::max(1, size / 16);
    const bool word = size >= 96;
    top = word ? size / 5 : margin;
    bottom = size - 1 - top;
    const int left = margin, right = size - 1 - margin;
    setfillstyle(1, red);
    bar(left, top, right, bottom);
    setcolor(black);  // the logo's sunken edge: black above and left, white below and right
    line(left, top, right, top);
    line(left, top, left, bottom);
    setcolor(white);
    line(left, bottom, right, bottom);
    line(right, top, right, bottom);
    const int weight = std::max(2, size / 64);
    setcolor(white);
    if (word) {
        fitting("Tavrin", right - left - 2 * margin - weight, bottom - top - 2 * margin);
        centred("Tavrin", left, top, right, bottom, weight);
    } else if (size >= 64) {
        fitting("T", right - left - weight, bottom - top - weight);
        centred("T", left, top, right, bottom, weight);
    } else {
        const int stroke = size / 8, x1 = size / 4, x2 = size - 1 - size / 4, y1 = size / 4, y2 = size - 1 - size / 5;
        setfillstyle(1, white);
        bar(x1, y1, x2, y1 + stroke - 1);
        bar(size / 2 - stroke / 2, y1, size / 2 - stroke / 2 + stroke - 1, y2);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 256) {
        std::fprintf(stderr, "usage: tavrin-icon SIZE OUT.png  (SIZE from 16 to 256)\n");
        return 2;
    }
    replay::begin("");
    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    int top = 0, bottom = 0;
    draw(size, top, bottom);
    std::vector<std::uint8_t> pixels(std::size_t(size) * std::size_t(size) * 4, 0);
    const int margin = std::max(1, size / 16);
    for (int y = top; y <= bottom; y++)
        for (int x = margin; x < size - margin; x++) {
            vga::rgb c = vga::palette[vga::screen[y][x]];
            std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 0xFF;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, argv[2], 0, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "tavrin-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
