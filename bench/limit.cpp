// The workloads as plain loops over a 640×480 byte array: the machine's
// limit, and the canvas passes once more in column order.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bench/workloads.h"
#include "machine/font8x8/font8x8.h"

namespace bench {
namespace {

std::uint8_t screen[height][width];

void prepare()
{
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            screen[y][x] = std::uint8_t((x + y) & 15);
}

void putpixels()
{
    prepare();
}

long getpixels()
{
    long sum = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            sum += screen[y][x];
    return sum;
}

void plainline(int x1, int y1, int x2, int y2, std::uint8_t c, bool xormode)
{
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
    for (;;) {
        std::uint8_t& p = screen[y1][x1];
        p = xormode ? std::uint8_t(p ^ c) : c;
        if (x1 == x2 && y1 == y2)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void lines(bool xormode)
{
    lcg r;
    for (int i = 0; i < 10000; i++) {
        int x1 = r.next() % 640, y1 = r.next() % 480, x2 = r.next() % 640, y2 = r.next() % 480;
        plainline(x1, y1, x2, y2, std::uint8_t(i & 15), xormode);
    }
}

void bars()
{
    lcg r;
    for (int i = 0; i < 2000; i++) {
        int x1 = r.next() % 640, y1 = r.next() % 480, x2 = r.next() % 640, y2 = r.next() % 480;
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        for (int y = y1; y <= y2; y++)
            std::memset(&screen[y][x1], i & 15, std::size_t(x2 - x1 + 1));
    }
}

void plot(int x, int y, std::uint8_t c)
{
    if (unsigned(x) < unsigned(width) && unsigned(y) < unsigned(height))
        screen[y][x] = c;
}

void span(int x1, int x2, int y, std::uint8_t c)
{
    if (unsigned(y) >= unsigned(height))
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width - 1);
    if (x1 <= x2)
        std::memset(&screen[y][x1], c, std::size_t(x2 - x1 + 1));
}

// Midpoint ellipse, four-way symmetric; filled by spans between the symmetric points.
void plainellipse(int cx, int cy, int rx, int ry, std::uint8_t c, bool filled)
{
    long a2 = long(rx) * rx, b2 = long(ry) * ry;
    long x = 0, y = ry, px = 0, py = 2 * a2 * y;
    auto emit = [&](long ex, long ey) {
        if (filled) {
            span(int(cx - ex), int(cx + ex), int(cy + ey), c);
            span(int(cx - ex), int(cx + ex), int(cy - ey), c);
        } else {
            plot(int(cx + ex), int(cy + ey), c);
            plot(int(cx - ex), int(cy + ey), c);
            plot(int(cx + ex), int(cy - ey), c);
            plot(int(cx - ex), int(cy - ey), c);
        }
    };
    long p = b2 - a2 * ry + a2 / 4;
    while (px < py) {
        emit(x, y);
        x++;
        px += 2 * b2;
        if (p < 0) {
            p += b2 + px;
        } else {
            y--;
            py -= 2 * a2;
            p += b2 + px - py;
        }
    }
    p = long(b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1) * (y - 1) - a2 * b2);
    while (y >= 0) {
        emit(x, y);
        y--;
        py -= 2 * a2;
        if (p > 0) {
            p += a2 - py;
        } else {
            x++;
            px += 2 * b2;
            p += a2 - py + px;
        }
    }
}

void ellipses(bool filled)
{
    lcg r;
    for (int i = 0; i < 2000; i++) {
        int cx = r.next() % 640, cy = r.next() % 480, rx = r.next() % 100, ry = r.next() % 100;
        plainellipse(cx, cy, rx, ry, std::uint8_t(i & 15), filled);
    }
}

// The same glyphs as the graphics layer's 8×8 font, each set bit one store.
void strings()
{
    static const char text[] = "Tavrin 3.1";
    lcg r;
    for (int i = 0; i < 10000; i++) {
        int x = r.next() % 561, y = r.next() % 473;
        std::uint8_t c = std::uint8_t(i & 15);
        for (int k = 0; text[k]; k++) {
            const std::uint8_t* glyph = vga::font8x8[static_cast<unsigned char>(text[k])];
            for (int row = 0; row < 8; row++)
                for (int col = 0; col < 8; col++)
                    if (glyph[row] & (0x80 >> col))
                        screen[y + row][x + 8 * k + col] = c;
        }
    }
}

// ---- The canvas passes in their best plain form: row by row, each row a
// loop the compiler may vectorise, or the C library's copy ----

constexpr int left = 100, right = 635, top = 50, bottom = 450, cols = right - left + 1;

void invert()
{
    for (int y = top; y <= bottom; y++) {
        std::uint8_t* p = &screen[y][left];
        for (int x = 0; x < cols; x++)
            p[x] = std::uint8_t(15 - p[x]);
    }
}

void mirror()
{
    for (int y = top; y <= bottom; y++)
        std::reverse(&screen[y][left + 1], &screen[y][right]);
}

void replace(int pass)
{
    std::uint8_t from = pass % 2 ? 8 : 7, to = pass % 2 ? 7 : 8;
    for (int y = top; y <= bottom; y++) {
        std::uint8_t* p = &screen[y][left];
        for (int x = 0; x < cols; x++)
            p[x] = p[x] == from ? to : p[x];
    }
}

void flip()
{
    std::uint8_t keep[cols];
    for (int a = top, b = bottom; a < b; a++, b--) {
        std::memcpy(keep, &screen[a][left], cols);
        std::memcpy(&screen[a][left], &screen[b][left], cols);
        std::memcpy(&screen[b][left], keep, cols);
    }
}

// ---- The same passes column by column, the order of the program's first
// transforms ----

void invertcolumns()
{
    for (int x = left; x <= right; x++)
        for (int y = top; y <= bottom; y++)
            screen[y][x] = std::uint8_t(15 - screen[y][x]);
}

void mirrorcolumns()
{
    for (int k = 0; k <= 266; k++)
        for (int y = top; y <= bottom; y++)
            std::swap(screen[y][left + 1 + k], screen[y][right - 1 - k]);
}

void replacecolumns(int pass)
{
    std::uint8_t from = pass % 2 ? 8 : 7, to = pass % 2 ? 7 : 8;
    for (int x = left; x <= right; x++)
        for (int y = top; y <= bottom; y++)
            if (screen[y][x] == from)
                screen[y][x] = to;
}

void flipcolumns()
{
    for (int k = 0; k <= 200; k++)
        for (int x = left; x <= right; x++)
            std::swap(screen[top + k][x], screen[bottom - k][x]);
}

}  // namespace

const painter limit = {"limit", prepare, putpixels, getpixels, lines, bars, ellipses, strings, invert, mirror, replace, flip};
const painter columnlimit = {"columnlimit", prepare, putpixels, getpixels, lines, bars, ellipses, strings,
                             invertcolumns, mirrorcolumns, replacecolumns, flipcolumns};

}  // namespace bench
