// Area averaging: the screen's columns and rows are split among the
// picture's as evenly as whole pixels allow, every screen pixel counted in
// exactly one picture pixel, whose colour is the mean of its area's.
#include "frontends/window/shrink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "machine/palette.h"

namespace shrink {

namespace {

std::vector<int> split(int screen, int picture)
{
    std::vector<int> starts(std::size_t(picture) + 1);
    for (int i = 0; i <= picture; i++)
        starts[std::size_t(i)] = int(long(i) * screen / picture);
    return starts;
}

// The surface's pixel for red, green and blue, as SDL_MapRGB makes it.
std::uint32_t mapped(const SDL_PixelFormat& f, unsigned r, unsigned g, unsigned b)
{
    return (r >> f.Rloss) << f.Rshift | (g >> f.Gloss) << f.Gshift | (b >> f.Bloss) << f.Bshift | f.Amask;
}

}  // namespace

spans plan(const window::area& picture)
{
    return {split(vga::width, picture.w), split(vga::height, picture.h)};
}

SDL_Rect paint(SDL_Surface* surface, const window::area& picture, const spans& p, const pointer::screenful& shown,
               int top, int bottom)
{
    const int bytes = surface->format->BytesPerPixel;
    // The picture's rows whose areas take in any of the screen rows.
    const int from = int(std::upper_bound(p.rows.begin(), p.rows.end(), top) - p.rows.begin()) - 1;
    const int to = int(std::upper_bound(p.rows.begin(), p.rows.end(), bottom) - p.rows.begin()) - 1;
    for (int dy = from; dy <= to; dy++) {
        auto* out = static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t(picture.y + dy) * surface->pitch +
                    std::ptrdiff_t(picture.x) * bytes;
        const int r0 = p.rows[std::size_t(dy)], r1 = p.rows[std::size_t(dy) + 1];
        for (int dx = 0; dx < picture.w; dx++) {
            const int c0 = p.columns[std::size_t(dx)], c1 = p.columns[std::size_t(dx) + 1];
            unsigned r = 0, g = 0, b = 0;
            for (int y = r0; y < r1; y++)
                for (int x = c0; x < c1; x++) {
                    const vga::rgb& c = vga::palette[shown[y][x] & 15];
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            const unsigned n = unsigned((r1 - r0) * (c1 - c0));
            const std::uint32_t pixel = mapped(*surface->format, (r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
            std::memcpy(out + dx * bytes, &pixel, std::size_t(bytes));
        }
    }
    return {picture.x, picture.y + from, picture.w, to - from + 1};
}

}  // namespace shrink
