// The workloads on Allegro 4's 8-bit memory bitmaps, headless.
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>

#include "bench/workloads.h"

namespace bench {
namespace {

BITMAP* bmp = nullptr;

void prepare()
{
    if (!bmp) {
        install_allegro(SYSTEM_NONE, &errno, nullptr);
        set_color_depth(8);
        bmp = create_bitmap_ex(8, width, height);
    }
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
    if (xormode)
        drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
    for (int i = 0; i < 10000; i++) {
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
        int x = r.next() % 561, y = r.next() % 473;
        textout_ex(bmp, font, "Tavrin 3.1", x, y, i & 15, -1);
    }
}

void invert()
{
    for (int x = 100; x <= 635; x++)
        for (int y = 50; y <= 450; y++)
            putpixel(bmp, x, y, 15 - getpixel(bmp, x, y));
}

void mirror()
{
    for (int k = 0; k <= 266; k++)
        for (int y = 50; y <= 450; y++) {
            int a = getpixel(bmp, 101 + k, y), b = getpixel(bmp, 634 - k, y);
            putpixel(bmp, 101 + k, y, b);
            putpixel(bmp, 634 - k, y, a);
        }
}

void replace(int pass)
{
    int from = pass % 2 ? 8 : 7, to = pass % 2 ? 7 : 8;
    for (int x = 100; x <= 635; x++)
        for (int y = 50; y <= 450; y++)
            if (getpixel(bmp, x, y) == from)
                putpixel(bmp, x, y, to);
}

void flip()
{
    for (int k = 0; k <= 200; k++)
        for (int x = 100; x <= 635; x++) {
            int a = getpixel(bmp, x, 50 + k), b = getpixel(bmp, x, 450 - k);
            putpixel(bmp, x, 50 + k, b);
            putpixel(bmp, x, 450 - k, a);
        }
}

}  // namespace

const painter peer = {"peer", prepare, putpixels, getpixels, lines, bars, ellipses, strings, invert, mirror, replace, flip};

}  // namespace bench
