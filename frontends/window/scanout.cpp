// The scan-out. It shows the newest snapshot the program's thread handed
// over (frontends/window/frames.h), never video memory itself, with the
// driver's pointer laid over it where the pointer is now.
//
// The picture is painted straight into the window's surface, scaled by a
// column map (in a window smaller than the screen, by area averaging:
// frontends/window/shrink.h), and only the rows that changed are painted
// and sent to the display: a pointer move costs a few dozen rows, an
// unchanged screen nothing. No GPU renderer is involved, which keeps the
// process small.
#include "frontends/window/scanout.h"

#include <SDL_surface.h>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frontends/kit/pointer.h"
#include "frontends/window/frames.h"
#include "frontends/window/geometry.h"
#include "frontends/window/output.h"
#include "frontends/window/shrink.h"
#include "frontends/window/stats.h"
#include "machine/graphics.h"
#include "machine/mousedriver.h"
#include "machine/palette.h"

namespace scanout {

namespace {

using pointer::look;
using pointer::screenful;

// Where the frame goes on the window's surface, for the surface it was made
// for and the part of it the window really shows.
struct placement {
    SDL_Surface* surface = nullptr;
    int width = 0, height = 0;
    int outwidth = 0, outheight = 0;
    window::area picture{};
    std::vector<int> column;  // for each column of the picture, the screen column shown there
    std::vector<int> first;   // for each screen row (and one past the last), the first picture row showing it
    std::vector<int> firstcolumn;  // and so for each screen column
    bool shrunk = false;      // the picture is smaller than the screen: averaged by areas
    shrink::spans areas;
    std::uint32_t pixel[16] = {};
    std::uint32_t letterbox[2] = {};  // black, and white for high contrast
};

const handover::snapshot* current = nullptr;  // the snapshot last taken; it stays ours until the next take
screenful shown;  // what the window shows: the picture with the pointer over it
screenful next;
look last;
placement place;
int realwidth = 0, realheight = 0;  // the window's real size, as last asked

void replace(SDL_Surface* surface, int outwidth, int outheight)
{
    place.surface = surface;
    place.width = surface->w;
    place.height = surface->h;
    place.outwidth = outwidth;
    place.outheight = outheight;
    window::area a = place.picture = window::letterbox(outwidth, outheight);
    place.column.resize(std::size_t(a.w));
    for (int dx = 0; dx < a.w; dx++)
        place.column[std::size_t(dx)] = dx * vga::width / a.w;
    place.first.assign(vga::height + 1, a.h);
    for (int dy = a.h - 1; dy >= 0; dy--)
        place.first[std::size_t(dy * vga::height / a.h)] = dy;
    place.firstcolumn.assign(vga::width + 1, a.w);
    for (int dx = a.w - 1; dx >= 0; dx--)
        place.firstcolumn[std::size_t(dx * vga::width / a.w)] = dx;
    place.shrunk = a.w < vga::width;
    if (place.shrunk)
        place.areas = shrink::plan(a);
    for (int c = 0; c < 16; c++)
        place.pixel[c] = SDL_MapRGB(surface->format, vga::palette[c].r, vga::palette[c].g, vga::palette[c].b);
    place.letterbox[0] = SDL_MapRGB(surface->format, 0, 0, 0);
    place.letterbox[1] = SDL_MapRGB(surface->format, 255, 255, 255);
}

// Screen rows top to bottom and columns left to right, inclusive, onto the
// surface; the part of the picture they cover. A picture smaller than the
// screen is painted the whole width of its rows.
SDL_Rect paint(int top, int bottom, int left, int right)
{
    if (place.shrunk)
        return shrink::paint(place.surface, place.picture, place.areas, shown, top, bottom);
    SDL_Surface* s = place.surface;
    const window::area& a = place.picture;
    int bytes = s->format->BytesPerPixel;
    int from = place.first[std::size_t(top)], to = place.first[std::size_t(bottom) + 1];
    int fromx = place.firstcolumn[std::size_t(left)], tox = place.firstcolumn[std::size_t(right) + 1];
    auto* base = static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(a.x + fromx) * bytes;
    const int* column = place.column.data() + fromx;
    const int width = tox - fromx;
    int row = top;
    for (int dy = from; dy < to; dy++) {
        while (place.first[std::size_t(row) + 1] <= dy)
            row++;
        std::uint8_t* out = base + std::ptrdiff_t(a.y + dy) * s->pitch;
        if (dy > from && dy > place.first[std::size_t(row)]) {  // the same screen row once more
            std::memcpy(out, out - s->pitch, std::size_t(width) * std::size_t(bytes));
            continue;
        }
        const std::uint8_t* in = shown[row];
        if (bytes == 4) {
            auto* px = reinterpret_cast<std::uint32_t*>(out);
            for (int dx = 0; dx < width; dx++)
                px[dx] = place.pixel[in[column[dx]]];
        } else {
            for (int dx = 0; dx < width; dx++)
                std::memcpy(out + dx * bytes, &place.pixel[in[column[dx]]], std::size_t(bytes));
        }
    }
    return {a.x + fromx, a.y + from, width, to - from};
}

void showall(SDL_Window* window, bool contrast)
{
    std::memcpy(shown, next, sizeof shown);
    SDL_FillRect(place.surface, nullptr, place.letterbox[contrast]);
    paint(0, vga::height - 1, 0, vga::width - 1);
    SDL_UpdateWindowSurface(window);
}

// Whether row r of the frame differs from what the window shows, and if so
// the first and last columns in which it does, widening left and right.
// The row is looked at eight pixels at a time from both ends.
bool differs(int r, int& left, int& right)
{
    constexpr int word = sizeof(std::uint64_t), words = vga::width / word;
    static_assert(vga::width % word == 0);
    const std::uint8_t *is = next[r], *was = shown[r];
    auto at = [&](int w) {
        std::uint64_t a, b;
        std::memcpy(&a, is + w * word, word);
        std::memcpy(&b, was + w * word, word);
        return a ^ b;
    };
    int l = 0;
    while (l < words && at(l) == 0)
        l++;
    if (l == words)
        return false;
    int h = words - 1;
    while (at(h) == 0)
        h--;
    static_assert(std::endian::native == std::endian::little);  // the first pixel of a word is its lowest byte
    left = std::min(left, l * word + std::countr_zero(at(l)) / 8);
    right = std::max(right, h * word + (63 - std::countl_zero(at(h))) / 8);
    return true;
}

// The rows among those to look at in which the frame differs from what the
// window shows, put on the window in bands of rows, each as wide as its
// changes; false when there were none.
bool showchanges(SDL_Window* window, const handover::rows& look)
{
    std::vector<SDL_Rect> bands;
    for (int r = 0; r < vga::height;) {
        int left = vga::width, right = -1;
        if (!look[std::size_t(r)] || !differs(r, left, right)) {
            r++;
            continue;
        }
        int top = r;
        do {
            std::memcpy(shown[r], next[r], vga::width);
            r++;
        } while (r < vga::height && look[std::size_t(r)] && differs(r, left, right));
        SDL_Rect band = paint(top, r - 1, left, right);
        if (band.h > 0 && band.w > 0)
            bands.push_back(band);
    }
    if (bands.empty())
        return false;
    SDL_UpdateWindowSurfaceRects(window, bands.data(), int(bands.size()));
    return true;
}

// The rows the pointer may cover at look l, added to r.
void pointerrows(const look& l, handover::rows& r)
{
    if (!l.pointer)
        return;
    for (int y = std::max(l.y - 1, 0); y < std::min(l.y - 1 + pointer::reach(l.size), vga::height); y++)
        r.set(std::size_t(y));
}

// The frame composed anew only in the rows that changed in the picture or
// under the pointer, where the magnifier is off before and after; false
// when it must be composed whole.
bool composechanges(const look& now, handover::rows& redo)
{
    if (!current || !now.graphics || !last.graphics || now.zoom || last.zoom)
        return false;
    pointerrows(last, redo);
    pointerrows(now, redo);
    for (int r = 0; r < vga::height; r++)
        if (redo[std::size_t(r)])
            std::memcpy(next[r], current->pixels[r], vga::width);
    if (now.pointer)
        pointer::draw(next, now.x, now.y, now.size);
    return true;
}

}  // namespace

void sample(SDL_Window* window, bool whole, bool measure, const window::looks& looks)
{
    handover::wish();
    bool changed = false;
    handover::rows redo;  // the rows of the picture that changed since the last frame composed
    if (const handover::snapshot* f = frames::take(redo)) {
        current = f;
        changed = true;
    }
    look now;
    now.graphics = current && current->graphics;
    now.pointer = now.graphics && current->pointer;
    now.size = looks.pointersize;
    now.zoom = looks.magnifier ? looks.zoom : 0;
    if (now.pointer || now.zoom)
        mousedriver::position(now.x, now.y);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    if (whole || measure)
        window::output(window, realwidth, realheight);
    int outwidth = std::min(surface->w, realwidth), outheight = std::min(surface->h, realheight);
    if (surface != place.surface || surface->w != place.width || surface->h != place.height ||
        outwidth != place.outwidth || outheight != place.outheight) {
        replace(surface, outwidth, outheight);
        whole = true;
    }
    if (!whole && !changed && now == last) {
        stats::unchanged();
        return;
    }
    if (whole || !composechanges(now, redo)) {
        pointer::compose(next, current ? &current->pixels : nullptr, now);
        redo.set();
    }
    last = now;
    if (whole)
        showall(window, looks.contrast);
    else if (!showchanges(window, redo)) {
        stats::unchanged();
        return;
    }
    stats::presented();
}

window::area picture()
{
    return place.picture;
}

}  // namespace scanout
