// The workloads as the best plain loops over a 640×480 byte array, each as
// a good C++ programmer would write it for that one job: the limit. This
// file is built twice, with the program's flags (limit) and with -O3
// -march=native (native, the machine's limit); all but the painter is
// local to it, so the two builds share no code.
#include <cstdint>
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

// Bresenham along the major axis through a pointer: every pixel one step
// along it, and one across it where the error says so, without a branch.
template <bool xormode>
void plainline(int x1, int y1, int x2, int y2, std::uint8_t c)
{
    int dx = x2 - x1, dy = y2 - y1;
    long along = dx < 0 ? -1 : 1, across = dy < 0 ? -width : width;
    dx = std::abs(dx);
    dy = std::abs(dy);
    if (dy > dx) {
        const int d = dx;
        dx = dy;
        dy = d;
        const long s = along;
        along = across;
        across = s;
    }
    std::uint8_t* p = &screen[y1][x1];
    int error = 2 * dy - dx;
    for (int i = 0; i <= dx; i++) {
        *p = xormode ? std::uint8_t(*p ^ c) : c;
        const bool step = error > 0;
        p += along + (step ? across : 0);
        error += 2 * dy - (step ? 2 * dx : 0);
    }
}

void lines(bool xormode)
{
    lcg r;
    for (int i = 0; i < 10000; i++) {
        int x1 = r.next() % 640, y1 = r.next() % 480, x2 = r.next() % 640, y2 = r.next() % 480;
        if (xormode)
            plainline<true>(x1, y1, x2, y2, std::uint8_t(i & 15));
        else
            plainline<false>(x1, y1, x2, y2, std::uint8_t(i & 15));
    }
}

// Each row filled by the C library's memset (the build keeps the compiler
// from putting an inline string store in its place).
void bars()
{
    lcg r;
    for (int i = 0; i < 2000; i++) {
        int x1 = r.next() % 640, y1 = r.next() % 480, x2 = r.next() % 640, y2 = r.next() % 480;
        if (x1 > x2) {
            const int t = x1;
            x1 = x2;
            x2 = t;
        }
        if (y1 > y2) {
            const int t = y1;
            y1 = y2;
            y2 = t;
        }
        for (int y = y1; y <= y2; y++)
            std::memset(&screen[y][x1], i & 15, std::size_t(x2 - x1 + 1));
    }
}

// The row y from x1 to x2, cut to the screen; nothing when it is off it.
void span(int x1, int x2, int y, std::uint8_t c)
{
    if (unsigned(y) >= unsigned(height))
        return;
    x1 = x1 < 0 ? 0 : x1;
    x2 = x2 > width - 1 ? width - 1 : x2;
    if (x1 <= x2)
        std::memset(&screen[y][x1], c, std::size_t(x2 - x1 + 1));
}

// Midpoint ellipse, four-way symmetric, visiting its points (x, y) from the
// top of the curve (0, ry) to its side (rx, 0): visit(x, y, last) gets
// each point once, last telling whether it is the widest of its row.
template <class visit>
void midpoint(int rx, int ry, visit&& f)
{
    const long a2 = long(rx) * rx, b2 = long(ry) * ry;
    long x = 0, y = ry, px = 0, py = 2 * a2 * y;
    long p = b2 - a2 * ry + a2 / 4;
    while (px < py) {
        const long was = x;
        x++;
        px += 2 * b2;
        if (p < 0) {
            p += b2 + px;
            f(was, y, false);
        } else {
            f(was, y, true);
            y--;
            py -= 2 * a2;
            p += b2 + px - py;
        }
    }
    p = long(b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1) * (y - 1) - a2 * b2);
    while (y >= 0) {
        f(x, y, true);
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

// The outline: four points each step, unchecked when the whole ellipse lies
// on the screen, as almost all do.
void outline(int cx, int cy, int rx, int ry, std::uint8_t c)
{
    if (cx - rx >= 0 && cx + rx < width && cy - ry >= 0 && cy + ry < height) {
        midpoint(rx, ry, [&](long x, long y, bool) {
            screen[cy + y][cx + x] = screen[cy + y][cx - x] = c;
            screen[cy - y][cx + x] = screen[cy - y][cx - x] = c;
        });
        return;
    }
    auto plot = [&](long x, long y) {
        if (unsigned(x) < unsigned(width) && unsigned(y) < unsigned(height))
            screen[y][x] = c;
    };
    midpoint(rx, ry, [&](long x, long y, bool) {
        plot(cx + x, cy + y);
        plot(cx - x, cy + y);
        plot(cx + x, cy - y);
        plot(cx - x, cy - y);
    });
}

// Filled: one span for each row, the middle row once.
void filled(int cx, int cy, int rx, int ry, std::uint8_t c)
{
    midpoint(rx, ry, [&](long x, long y, bool last) {
        if (!last)
            return;
        span(int(cx - x), int(cx + x), int(cy + y), c);
        if (y != 0)
            span(int(cx - x), int(cx + x), int(cy - y), c);
    });
}

void ellipses(bool fill)
{
    lcg r;
    for (int i = 0; i < 2000; i++) {
        int cx = r.next() % 640, cy = r.next() % 480, rx = r.next() % 100, ry = r.next() % 100;
        if (fill)
            filled(cx, cy, rx, ry, std::uint8_t(i & 15));
        else
            outline(cx, cy, rx, ry, std::uint8_t(i & 15));
    }
}

// Each of the 256 bytes of a glyph row as a mask of eight bytes, all ones
// where its bit is set; the leftmost pixel, the high bit, is the first byte.
struct masks {
    std::uint64_t of[256];
    constexpr masks() : of()
    {
        for (int bits = 0; bits < 256; bits++)
            for (int k = 0; k < 8; k++)
                if (bits & (0x80 >> k))
                    of[bits] |= std::uint64_t(0xFF) << (8 * k);
    }
};
constexpr masks glyphmasks;

// The same glyphs as the graphics layer's 8×8 font: each glyph row one
// load, a blend with its mask and one store of eight bytes.
void strings()
{
    static const char text[] = "Tavrin 3.1";
    lcg r;
    for (int i = 0; i < 10000; i++) {
        int x = r.next() % 561, y = r.next() % 473;
        const std::uint64_t c = 0x0101010101010101u * std::uint64_t(i & 15);
        for (int k = 0; text[k]; k++) {
            const std::uint8_t* glyph = vga::font8x8[static_cast<unsigned char>(text[k])];
            for (int row = 0; row < 8; row++) {
                std::uint8_t* p = &screen[y + row][x + 8 * k];
                const std::uint64_t mask = glyphmasks.of[glyph[row]];
                std::uint64_t v;
                std::memcpy(&v, p, 8);
                v = (v & ~mask) | (c & mask);
                std::memcpy(p, &v, 8);
            }
        }
    }
}

// ---- The canvas passes: row by row, each row one loop the compiler may
// vectorise, or the C library's copy ----

constexpr int left = 100, right = 635, top = 50, bottom = 450, cols = right - left + 1;

void invert()
{
    for (int y = top; y <= bottom; y++) {
        std::uint8_t* p = &screen[y][left];
        for (int x = 0; x < cols; x++)
            p[x] = std::uint8_t(15 - p[x]);
    }
}

// The 534 columns between the edge ones reversed into a row buffer, then
// copied back.
void mirror()
{
    constexpr int n = cols - 2;
    std::uint8_t row[n];
    for (int y = top; y <= bottom; y++) {
        std::uint8_t* p = &screen[y][left + 1];
        for (int x = 0; x < n; x++)
            row[x] = p[n - 1 - x];
        std::memcpy(p, row, n);
    }
}

void replace(int pass)
{
    const std::uint8_t from = pass % 2 ? 8 : 7, to = pass % 2 ? 7 : 8;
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

}  // namespace

#ifdef BENCH_NATIVE
const painter native = {"native", prepare, putpixels, getpixels, lines, bars, ellipses, strings, invert, mirror, replace, flip};
#else
const painter limit = {"limit", prepare, putpixels, getpixels, lines, bars, ellipses, strings, invert, mirror, replace, flip};
#endif

}  // namespace bench
