// Text: the current text style, and writing and measuring text in the
// built-in 8x8 font or a stroked font, top-left corner at the given point;
// each text written is told to the watcher of texts (machine/texts.h).
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "machine/font8x8/font8x8.h"
#include "machine/graphics.h"
#include "machine/graphicsstate.h"
#include "machine/strokefont.h"
#include "machine/texts.h"

namespace {

struct style {
    int size = 1;                                 // 1-10
    const vga::strokefont* stroked = nullptr;     // null: the 8x8 font
};
style current;
vga::textwatcher watcher = nullptr;

// Character sizes 1-10 as multiples of size 4, the size at which a stroked
// font has its own scale.
constexpr double magnification[11] = {0, 1 / 3.0, 2 / 3.0, 3 / 4.0, 1, 4 / 3.0, 5 / 3.0, 2, 5 / 2.0, 3, 4};

int scaled(double units, double scale)
{
    return int(std::lround(units * scale));
}

const vga::strokeglyph* glyph(const vga::strokefont& font, char c)
{
    const int code = static_cast<unsigned char>(c) - vga::firstchar;
    return code >= 0 && code < vga::charcount ? &font.glyphs[code] : nullptr;
}

// Grid units from the start of the text to its end.
int advance(const vga::strokefont& font, const char* text)
{
    int units = 0;
    for (; *text; ++text)
        if (const auto* g = glyph(font, *text))
            units += g->right - g->left;
    return units;
}

// One character cell of the 8x8 font at (x, y), absolute. A cell of size 1
// wholly inside the clip rectangle is written straight; otherwise each run
// of set bits in a row becomes one clipped row fill per screen row.
void bitmapchar(int x, int y, unsigned char c, int size, std::uint8_t colour)
{
    const vga::clipping& k = vga::clip;
    if (size == 1 && x >= k.x1 && y >= k.y1 && x + 7 <= k.x2 && y + 7 <= k.y2) {
        vga::drawn = true;
        vga::wroterows(y, y + 7);
        for (int r = 0; r < 8; ++r) {
            std::uint8_t* p = &vga::screen[y + r][x];
            for (unsigned bits = vga::font8x8[c][r]; bits; bits &= bits - 1)
                p[7 - std::countr_zero(bits)] = colour;
        }
        return;
    }
    for (int r = 0; r < 8; ++r) {
        const unsigned bits = vga::font8x8[c][r];
        for (int b = 0; b < 8;) {
            if (!(bits & (0x80u >> b))) {
                ++b;
                continue;
            }
            const int start = b;
            while (b < 8 && (bits & (0x80u >> b)))
                ++b;
            for (int dy = 0; dy < size; ++dy)
                vga::row(x + start * size, x + b * size - 1, y + r * size + dy, colour);
        }
    }
}

// Pen width in pixels at horizontal scale sx: one, or for a heavy font
// about a grid unit and never less than two.
int penwidth(const vga::strokefont& font, double sx)
{
    return font.heavy ? std::max(2, scaled(1, sx)) : 1;
}

// One stroke with a square pen of `pen` pixels, its top-left pixel on the line.
void stroke(int x1, int y1, int x2, int y2, int pen, std::uint8_t colour)
{
    for (int dy = 0; dy < pen; ++dy)
        for (int dx = 0; dx < pen; ++dx)
            vga::segment(x1 + dx, y1 + dy, x2 + dx, y2 + dy, colour);
}

// The strokes of one character, its cell starting `units` grid units along
// the text that starts at (x, y), absolute.
void strokechar(int x, int y, const vga::strokefont& font, const vga::strokeglyph& g, int units, double sx, double sy,
                std::uint8_t colour)
{
    const int pen = penwidth(font, sx);
    bool down = false;
    int px = 0, py = 0;
    for (std::size_t i = 0; i + 1 < g.points.size(); i += 2) {
        if (g.points[i] == vga::penup) {
            down = false;
            continue;
        }
        const int nx = x + scaled(units + g.points[i] - g.left, sx);
        const int ny = y + scaled(g.points[i + 1] - font.top, sy);
        if (down)
            stroke(px, py, nx, ny, pen, colour);
        px = nx;
        py = ny;
        down = true;
    }
}

void write(int x, int y, const char* text, std::uint8_t colour)
{
    if (!current.stroked) {
        for (; *text; ++text, x += 8 * current.size)
            bitmapchar(x, y, static_cast<unsigned char>(*text), current.size, colour);
        return;
    }
    const vga::strokefont& font = *current.stroked;
    const double sx = font.xscale * magnification[current.size];
    const double sy = font.yscale * magnification[current.size];
    int units = 0;
    for (; *text; ++text)
        if (const auto* g = glyph(font, *text)) {
            strokechar(x, y, font, *g, units, sx, sy, colour);
            units += g->right - g->left;
        }
}

}  // namespace

void settextstyle(int font, int, int size)
{
    current.size = std::clamp(size, 1, 10);
    current.stroked = nullptr;
    if (font == 0)
        return;
    if (font < 0 || font > 10)
        vga::fail(vga::invalidfontnumber);
    else
        current.stroked = vga::loadfont(font);
    if (!current.stroked)
        current.size = 1;
}

void outtextxy(int x, int y, const char* text)
{
    x += vga::clip.left;
    y += vga::clip.top;
    write(x, y, text, vga::pen.colour);
    if (!watcher)
        return;
    const vga::clipping& k = vga::clip;
    const bool whole = k.x1 == 0 && k.y1 == 0 && k.x2 == vga::width - 1 && k.y2 == vga::height - 1;
    watcher({.text = text, .x = x, .y = y, .width = textwidth(text), .height = textheight(text),
             .colour = vga::pen.colour, .inviewport = !whole});
}

void vga::watchtexts(textwatcher seen)
{
    watcher = seen;
}

int textwidth(const char* text)
{
    if (!current.stroked)
        return 8 * current.size * int(std::char_traits<char>::length(text));
    return scaled(advance(*current.stroked, text), current.stroked->xscale * magnification[current.size]);
}

int textheight(const char*)
{
    if (!current.stroked)
        return 8 * current.size;
    const vga::strokefont& font = *current.stroked;
    return scaled(font.bottom - font.top, font.yscale * magnification[current.size]) + 1;
}
