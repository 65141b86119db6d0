// The workloads through this project's graphics layer, called as the program
// calls it; the whole-canvas passes through the program's transforms.
#include "bench/workloads.h"
#include "core/state.h"
#include "imagefile/transforms.h"
#include "machine/graphics.h"

namespace bench {
namespace {

// Graphics entered afresh, every setting at its default whatever the
// program-level benchmarks run between left behind, then the screen filled.
void prepare()
{
    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            putpixel(x, y, (x + y) & 15);
}

void putpixels()
{
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            putpixel(x, y, (x + y) & 15);
}

long getpixels()
{
    long sum = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            sum += getpixel(x, y);
    return sum;
}

void lines(bool xormode)
{
    lcg r;
    setwritemode(xormode ? 1 : 0);
    for (int i = 0; i < 10000; i++) {
        int x1 = r.next() % 640, y1 = r.next() % 480, x2 = r.next() % 640, y2 = r.next() % 480;
        setcolor(i & 15);
        line(x1, y1, x2, y2);
    }
    setwritemode(0);
}

void bars()
{
    lcg r;
    for (int i = 0; i < 2000; i++) {
        int x1 = r.next() % 640, y1 = r.next() % 480, x2 = r.next() % 640, y2 = r.next() % 480;
        setfillstyle(1, i & 15);
        bar(x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1);
    }
}

void ellipses(bool filled)
{
    lcg r;
    for (int i = 0; i < 2000; i++) {
        int cx = r.next() % 640, cy = r.next() % 480, rx = r.next() % 100, ry = r.next() % 100;
        setcolor(i & 15);
        if (filled) {
            setfillstyle(1, i & 15);
            fillellipse(cx, cy, rx, ry);
        } else {
            ellipse(cx, cy, 0, 360, rx, ry);
        }
    }
}

void strings()
{
    lcg r;
    settextstyle(0, 0, 1);
    for (int i = 0; i < 10000; i++) {
        int x = r.next() % 561, y = r.next() % 473;
        setcolor(i & 15);
        outtextxy(x, y, "Tavrin 3.1");
    }
}

// The whole-canvas passes are the program's own transforms.
void invert()
{
    tavrin::invertcolors();
}

void mirror()
{
    tavrin::fliphorizontal();
}

void replace(int pass)
{
    tavrin::icolor = pass % 2 ? 7 : 8;
    tavrin::changer(pass % 2 ? 8 : 7);
}

void flip()
{
    tavrin::flipvertical();
}

}  // namespace

const painter ours = {"ours", prepare, putpixels, getpixels, lines, bars, ellipses, strings, invert, mirror, replace, flip};

}  // namespace bench
