// The workloads on Allegro 4's 8-bit memory bitmaps, headless: the drawing
// through its calls, the canvas passes through its row pointers, and once
// more through getpixel and putpixel.
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>

#include <cstdint>
#include <cstring>

#include "bench/workloads.h"

namespace bench {
namespace {

// Null until the first prepare(); the other workloads use it unchecked, so prepare() has to run
// before them. Both painters share this one bitmap.
BITMAP* bmp = nullptr;

void prepare()
{
    // Allegro and the bitmap are set up once and kept; later calls reset the mode and refill the
    // pixels.
    if (!bmp) {
        install_allegro(SYSTEM_NONE, &errno, nullptr);
        set_color_depth(8);
        bmp = create_bitmap_ex(8, width, height);
    }
    // The drawing mode is global and putpixel obeys it, so it goes back to solid before the fill.
    solid_mode();
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            putpixel(bmp, x, y, (x + y) & 15);
}

void putpixels()
{
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            putpixel(bmp, x, y, (x + y) & 15);
}

long getpixels()
{
    long sum = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            sum += getpixel(bmp, x, y);
    return sum;
}

void lines(bool xormode)
{
    lcg r;
    // XOR mixes the colour with the pixel under it: 5 over 9 gives 12, still within 0 to 15. The
    // mode outlasts the call, hence solid_mode() after the loop.
    if (xormode)
        drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
    for (int i = 0; i < 10000; i++) {
        // Declarators are evaluated left to right, which fixes the order of the draws; as
        // arguments of one call it would be unspecified.
        int x1 = r.next() % 640, y1 = r.next() % 480, x2 = r.next() % 640, y2 = r.next() % 480;
        line(bmp, x1, y1, x2, y2, i & 15);
    }
    solid_mode();
}

void bars()
{
    lcg r;
    for (int i = 0; i < 2000; i++) {
        int x1 = r.next() % 640, y1 = r.next() % 480, x2 = r.next() % 640, y2 = r.next() % 480;
        rectfill(bmp, x1, y1, x2, y2, i & 15);
    }
}

void ellipses(bool filled)
{
    lcg r;
    for (int i = 0; i < 2000; i++) {
        int cx = r.next() % 640, cy = r.next() % 480, rx = r.next() % 100, ry = r.next() % 100;
        if (filled)
            ellipsefill(bmp, cx, cy, rx, ry, i & 15);
        else
            ellipse(bmp, cx, cy, rx, ry, i & 15);
    }
}

void strings()
{
    lcg r;
    for (int i = 0; i < 10000; i++) {
        // Ten characters of the 8 by 8 default font take 80 by 8 pixels, so the largest start, 560
        // and 472, ends exactly at 640 and 480.
        int x = r.next() % 561, y = r.next() % 473;
        textout_ex(bmp, font, "Tavrin 3.1", x, y, i & 15, -1);
    }
}

// ---- The canvas passes through the bitmap's row pointers (line[y]), as
// Allegro documents them for direct access to a memory bitmap, in the same
// plain loops as the limit's ----

constexpr int left = 100, right = 635, top = 50, bottom = 450, cols = right - left + 1;

void invert()
{
    for (int y = top; y <= bottom; y++) {
        std::uint8_t* p = bmp->line[y] + left;
        for (int x = 0; x < cols; x++)
            p[x] = std::uint8_t(15 - p[x]);
    }
}

void mirror()
{
    // The border columns 100 and 635 stay put: of 536 columns the inner 534 are reversed, 101
    // taking the pixel of 634.
    constexpr int n = cols - 2;
    std::uint8_t row[n];
    for (int y = top; y <= bottom; y++) {
        std::uint8_t* p = bmp->line[y] + left + 1;
        for (int x = 0; x < n; x++)
            row[x] = p[n - 1 - x];
        std::memcpy(p, row, n);
    }
}

void replace(int pass)
{
    // Even passes turn 7 into 8 and odd ones 8 into 7, so each pass undoes the colour the last one
    // left and still finds pixels to change.
    const std::uint8_t from = pass % 2 ? 8 : 7, to = pass % 2 ? 7 : 8;
    for (int y = top; y <= bottom; y++) {
        std::uint8_t* p = bmp->line[y] + left;
        for (int x = 0; x < cols; x++)
            p[x] = p[x] == from ? to : p[x];
    }
}

void flip()
{
    std::uint8_t keep[cols];
    // 401 rows make 200 swaps; the loop stops with a and b both at 250, the middle row, which
    // stays.
    for (int a = top, b = bottom; a < b; a++, b--) {
        std::memcpy(keep, bmp->line[a] + left, cols);
        std::memcpy(bmp->line[a] + left, bmp->line[b] + left, cols);
        std::memcpy(bmp->line[b] + left, keep, cols);
    }
}

// ---- The same passes pixel by pixel through getpixel and putpixel, column
// by column, as the program's algorithm reads: a note beside the table ----

void naiveinvert()
{
    for (int x = left; x <= right; x++)
        for (int y = top; y <= bottom; y++)
            putpixel(bmp, x, y, 15 - getpixel(bmp, x, y));
}

void naivemirror()
{
    // 267 pairs cover the 534 inner columns, ending at 367 and 368; going further would swap
    // pixels back.
    for (int k = 0; k <= 266; k++)
        for (int y = top; y <= bottom; y++) {
            int a = getpixel(bmp, 101 + k, y), b = getpixel(bmp, 634 - k, y);
            putpixel(bmp, 101 + k, y, b);
            putpixel(bmp, 634 - k, y, a);
        }
}

void naivereplace(int pass)
{
    int from = pass % 2 ? 8 : 7, to = pass % 2 ? 7 : 8;
    for (int x = left; x <= right; x++)
        for (int y = top; y <= bottom; y++)
            if (getpixel(bmp, x, y) == from)
                putpixel(bmp, x, y, to);
}

void naiveflip()
{
    // At k = 200 both rows are 250 and the swap changes nothing, so the result equals flip()'s.
    for (int k = 0; k <= 200; k++)
        for (int x = left; x <= right; x++) {
            int a = getpixel(bmp, x, top + k), b = getpixel(bmp, x, bottom - k);
            putpixel(bmp, x, top + k, b);
            putpixel(bmp, x, bottom - k, a);
        }
}

}  // namespace

const painter peer = {"peer", prepare, putpixels, getpixels, lines, bars, ellipses, strings, invert, mirror, replace, flip};
// Differs from peer in the four canvas passes alone.
const painter naivepeer = {"naivepeer", prepare,     putpixels,    getpixels,   lines, bars,
                           ellipses,    strings,     naiveinvert,  naivemirror, naivereplace, naiveflip};

}  // namespace bench
