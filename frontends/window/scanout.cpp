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
    place.shrunk = a.w < vga::width;
    if (place.shrunk)
        place.areas = shrink::plan(a);
    for (int c = 0; c < 16; c++)
        place.pixel[c] = SDL_MapRGB(surface->format, vga::palette[c].r, vga::palette[c].g, vga::palette[c].b);
    place.letterbox[0] = SDL_MapRGB(surface->format, 0, 0, 0);
    place.letterbox[1] = SDL_MapRGB(surface->format, 255, 255, 255);
}

// Screen rows top to bottom, inclusive, onto the surface; the picture rows they cover.
SDL_Rect paint(int top, int bottom)
{
    if (place.shrunk)
        return shrink::paint(place.surface, place.picture, place.areas, shown, top, bottom);
    SDL_Surface* s = place.surface;
    const window::area& a = place.picture;
    int bytes = s->format->BytesPerPixel;
    int from = place.first[std::size_t(top)], to = place.first[std::size_t(bottom) + 1];
    auto* base = static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(a.x) * bytes;
    int row = top;
    for (int dy = from; dy < to; dy++) {
        while (place.first[std::size_t(row) + 1] <= dy)
            row++;
        std::uint8_t* out = base + std::ptrdiff_t(a.y + dy) * s->pitch;
        if (dy > from && dy > place.first[std::size_t(row)]) {  // the same screen row once more
            std::memcpy(out, out - s->pitch, std::size_t(a.w) * std::size_t(bytes));
            continue;
        }
        const std::uint8_t* in = shown[row];
        if (bytes == 4) {
            auto* px = reinterpret_cast<std::uint32_t*>(out);
            for (int dx = 0; dx < a.w; dx++)
                px[dx] = place.pixel[in[place.column[std::size_t(dx)]]];
        } else {
            for (int dx = 0; dx < a.w; dx++)
                std::memcpy(out + dx * bytes, &place.pixel[in[place.column[std::size_t(dx)]]], std::size_t(bytes));
        }
    }
    return {a.x, a.y + from, a.w, to - from};
}

void showall(SDL_Window* window, bool contrast)
{
    std::memcpy(shown, next, sizeof shown);
    SDL_FillRect(place.surface, nullptr, place.letterbox[contrast]);
    paint(0, vga::height - 1);
    SDL_UpdateWindowSurface(window);
}

// False when the frame turned out the same as the one shown.
bool showchanges(SDL_Window* window)
{
    std::vector<SDL_Rect> bands;
    for (int r = 0; r < vga::height;) {
        if (std::memcmp(next[r], shown[r], vga::width) == 0) {
            r++;
            continue;
        }
        int top = r;
        while (r < vga::height && std::memcmp(next[r], shown[r], vga::width) != 0) {
            std::memcpy(shown[r], next[r], vga::width);
            r++;
        }
        SDL_Rect band = paint(top, r - 1);
        if (band.h > 0)
            bands.push_back(band);
    }
    if (bands.empty())
        return false;
    SDL_UpdateWindowSurfaceRects(window, bands.data(), int(bands.size()));
    return true;
}

}  // namespace

void sample(SDL_Window* window, bool whole, bool measure, const window::looks& looks)
{
    handover::wish();
    bool changed = false;
    if (const handover::snapshot* f = frames::take()) {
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
    last = now;
    pointer::compose(next, current ? &current->pixels : nullptr, now);
    if (whole)
        showall(window, looks.contrast);
    else if (!showchanges(window)) {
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
