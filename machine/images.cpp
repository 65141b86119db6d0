// Saved images: a rectangle of the screen copied into a caller's buffer as a
// four-byte header (width and height, 16 bits each, low byte first) and one
// byte per pixel row by row, and drawn back by copy or a logical operation.
#include <cstring>
#include <utility>

#include "machine/graphics.h"
#include "machine/graphicsstate.h"

namespace {

constexpr unsigned header = 4;

void order(int& left, int& top, int& right, int& bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

}  // namespace

unsigned imagesize(int left, int top, int right, int bottom)
{
    order(left, top, right, bottom);
    return header + unsigned(right - left + 1) * unsigned(bottom - top + 1);
}

void getimage(int left, int top, int right, int bottom, void* buffer)
{
    order(left, top, right, bottom);
    const int w = right - left + 1, h = bottom - top + 1;
    auto* out = static_cast<std::uint8_t*>(buffer);
    out[0] = std::uint8_t(w);
    out[1] = std::uint8_t(w >> 8);
    out[2] = std::uint8_t(h);
    out[3] = std::uint8_t(h >> 8);
    out += header;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            *out++ = std::uint8_t(getpixel(x, y));
}

void putimage(int left, int top, const void* buffer, int op)
{
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    const int w = in[0] | in[1] << 8, h = in[2] | in[3] << 8;
    in += header;
    const vga::clipping& k = vga::clip;
    const int x0 = left + k.left, y0 = top + k.top;
    const int x1 = std::max(x0, k.x1), x2 = std::min(x0 + w - 1, k.x2);
    const int y1 = std::max(y0, k.y1), y2 = std::min(y0 + h - 1, k.y2);
    if (x1 > x2)
        return;  // wholly left or right of the clip rectangle
    vga::drawn = true;
    vga::wroterows(y1, y2);
    for (int y = y1; y <= y2; ++y) {
        const std::uint8_t* from = in + std::size_t(y - y0) * std::size_t(w) + (x1 - x0);
        std::uint8_t* to = &vga::screen[y][0];
        if (op == 0) {
            std::memcpy(to + x1, from, std::size_t(x2 - x1 + 1));
            continue;
        }
        for (int x = x1; x <= x2; ++x, ++from) {
            switch (op) {
            case 1: to[x] ^= *from; break;                          // exclusive-or
            case 2: to[x] |= *from; break;                          // or
            case 3: to[x] &= *from; break;                          // and
            case 4: to[x] = std::uint8_t(~*from & 15); break;       // the inverse
            default: to[x] = *from; break;
            }
        }
    }
}
