// Lines, bars and ellipses: Bresenham lines in copy or exclusive-or mode and
// one or three pixels thick; bars and ellipses filled row by row.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "machine/graphics.h"
#include "machine/graphicsstate.h"
#include "machine/xorlines.h"

namespace {

vga::xorline xorwatcher = nullptr;

// One-pixel line between absolute points, each pixel once. The points are
// taken in a fixed order along the major axis, so a line and its reverse
// cover the same pixels. Checked lines test every pixel against the clip
// rectangle; unchecked ones lie inside it.
template <bool exclusive, bool checked>
void thinline(int x1, int y1, int x2, int y2, std::uint8_t c)
{
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const bool xmajor = dx >= dy;
    if (xmajor ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int major = xmajor ? dx : dy, minor = xmajor ? dy : dx;
    const int step = xmajor ? (y2 >= y1 ? 1 : -1) : (x2 >= x1 ? 1 : -1);
    const int ax = xmajor, ay = !xmajor;                        // every step along the major axis
    const int bx = xmajor ? 0 : step, by = xmajor ? step : 0;   // the occasional step across it
    const vga::clipping& k = vga::clip;
    const unsigned w = unsigned(k.x2 - k.x1), h = unsigned(k.y2 - k.y1);
    int x = x1, y = y1, error = 2 * minor - major;
    vga::drawn = true;
    vga::wroterows(std::max(std::min(y1, y2), k.y1), std::min(std::max(y1, y2), k.y2));
    for (int i = 0; i <= major; ++i) {
        if (!checked || (unsigned(x - k.x1) <= w && unsigned(y - k.y1) <= h)) {
            std::uint8_t& p = vga::screen[y][x];
            p = exclusive ? std::uint8_t(p ^ c) : c;
        }
        if (error > 0) {
            x += bx;
            y += by;
            error -= 2 * major;
        }
        error += 2 * minor;
        x += ax;
        y += ay;
    }
}

template <bool exclusive>
void thinline(int x1, int y1, int x2, int y2, std::uint8_t c)
{
    const vga::clipping& k = vga::clip;
    const bool inside = std::min(x1, x2) >= k.x1 && std::max(x1, x2) <= k.x2 &&
                        std::min(y1, y2) >= k.y1 && std::max(y1, y2) <= k.y2;
    if (inside)
        thinline<exclusive, false>(x1, y1, x2, y2, c);
    else
        thinline<exclusive, true>(x1, y1, x2, y2, c);
}

void thinline(int x1, int y1, int x2, int y2)
{
    if (vga::pen.exclusive) {
        if (xorwatcher)
            xorwatcher(x1, y1, x2, y2, vga::pen.colour);
        thinline<true>(x1, y1, x2, y2, vga::pen.colour);
    } else {
        thinline<false>(x1, y1, x2, y2, vga::pen.colour);
    }
}

// v >= 0 to the nearest whole number, halves upwards: what lround gives for
// it, without the library call. The fraction v - n is exact.
int nearest(double v)
{
    const int n = int(v);
    return n + int(v - n >= 0.5);
}

// The outline of a quarter ellipse, row by row from the middle row (dy 0)
// to the top (dy ry): row dy covers dx from lo to hi. Each row reaches from
// where the curve crosses the boundary above it to one short of where it
// crosses the boundary below, so the rows join without gaps. The crossings
// are worked out a batch of rows at a time, ahead of the drawing.
template <class visit>
void quarter(int rx, int ry, visit&& f)
{
    const double slope = ry ? double(rx) / ry : 0, square = double(ry) * ry;
    constexpr int batch = 64;
    int crossing[batch];
    int below = rx + 1;
    for (int first = 0; first <= ry; first += batch) {
        const int count = std::min(batch, ry + 1 - first);
        const int curved = std::min(count, ry - first);  // rows below the top one, dy ry, which is 0 wide
        for (int i = 0; i < curved; ++i) {
            const double t = first + i + 0.5;
            crossing[i] = nearest(slope * std::sqrt(square - t * t));
        }
        if (curved < count)
            crossing[curved] = 0;
        for (int i = 0; i < count; ++i) {
            const int lo = crossing[i];
            f(first + i, lo, std::max(lo, below - 1));
            below = lo;
        }
    }
}

// Rows y - dy and y + dy of a filled ellipse, from x - hi to x + hi: the
// middle, x - lo + 1 to x + lo - 1, in the fill colour, the ends in the
// outline colour.
void filledrows(int x, int y, int dy, int lo, int hi, std::uint8_t outline, std::uint8_t inside)
{
    if (lo == 0 || inside == outline) {
        vga::rows(x - hi, x + hi, y - dy, y + dy, outline);
        return;
    }
    vga::rows(x - hi, x - lo, y - dy, y + dy, outline);
    vga::rows(x - lo + 1, x + lo - 1, y - dy, y + dy, inside);
    vga::rows(x + lo, x + hi, y - dy, y + dy, outline);
}

// Whether the point (dx, dy) of the ellipse, dy counted upwards, lies on the
// arc that runs counter-clockwise from start degrees over sweep degrees.
bool onarc(int dx, int dy, int rx, int ry, int start, int sweep)
{
    const double angle = std::atan2(ry ? double(dy) / ry : dy, rx ? double(dx) / rx : dx) * 180 / std::numbers::pi;
    const double offset = std::fmod(angle - start + 720.0, 360.0);
    return offset <= sweep + 0.5 || offset >= 359.5;
}

}  // namespace

void vga::watchxorlines(xorline seen)
{
    xorwatcher = seen;
}

void vga::segment(int x1, int y1, int x2, int y2, std::uint8_t c)
{
    thinline<false>(x1, y1, x2, y2, c);
}

void line(int x1, int y1, int x2, int y2)
{
    x1 += vga::clip.left;
    x2 += vga::clip.left;
    y1 += vga::clip.top;
    y2 += vga::clip.top;
    if (vga::pen.thickness == 1) {
        thinline(x1, y1, x2, y2);
        return;
    }
    const bool xmajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int offset = -1; offset <= 1; ++offset) {
        if (xmajor)
            thinline(x1, y1 + offset, x2, y2 + offset);
        else
            thinline(x1 + offset, y1, x2 + offset, y2);
    }
}

void bar(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const vga::clipping k = vga::clip;  // a copy: the stores below cannot change it
    const int x1 = std::max(left + k.left, k.x1), x2 = std::min(right + k.left, k.x2);
    const int y1 = std::max(top + k.top, k.y1), y2 = std::min(bottom + k.top, k.y2);
    if (x1 > x2)
        return;
    const std::size_t n = std::size_t(x2 - x1 + 1);
    const std::uint8_t c = vga::pen.fillcolour;
    vga::wroterows(y1, y2);
    for (int y = y1; y <= y2; ++y)
        vga::fill(&vga::screen[y][x1], n, c);
}

void ellipse(int x, int y, int start, int end, int rx, int ry)
{
    rx = std::abs(rx);
    ry = std::abs(ry);
    x += vga::clip.left;
    y += vga::clip.top;
    const std::uint8_t c = vga::pen.colour;
    const int sweep = end - start;
    if (sweep >= 360 || sweep <= -360) {
        quarter(rx, ry, [&](int dy, int lo, int hi) {
            vga::rows(x + lo, x + hi, y - dy, y + dy, c);
            vga::rows(x - hi, x - lo, y - dy, y + dy, c);
        });
        return;
    }
    const int first = ((start % 360) + 360) % 360;
    const int arc = ((sweep % 360) + 360) % 360;
    quarter(rx, ry, [&](int dy, int lo, int hi) {
        for (int dx = lo; dx <= hi; ++dx)
            for (int sx : {1, -1})
                for (int sy : {1, -1})
                    if (onarc(sx * dx, sy * dy, rx, ry, first, arc))
                        vga::dot(x + sx * dx, y - sy * dy, c);
    });
}

void fillellipse(int x, int y, int rx, int ry)
{
    rx = std::abs(rx);
    ry = std::abs(ry);
    x += vga::clip.left;
    y += vga::clip.top;
    const std::uint8_t c = vga::pen.colour, inside = vga::pen.fillcolour;
    quarter(rx, ry, [&](int dy, int lo, int hi) { filledrows(x, y, dy, lo, hi, c, inside); });
}
