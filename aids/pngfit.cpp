// The PNG's pixels on white, to the nearest of the 16 colours, scaled down
// by the average of the pixels each pixel of the picture covers.
#include "aids/pngfit.h"

#include <algorithm>
#include <cmath>

#include "machine/palette.h"

namespace pngfile {

namespace {

// Light over white, as on the canvas.
std::uint8_t overwhite(std::uint8_t c, std::uint8_t alpha)
{
    // Adding 127, half of 255, before the division rounds to the nearest value: black at alpha 128
    // gives (0 + 32385 + 127) / 255 = 127.
    return std::uint8_t((c * alpha + 255 * (255 - alpha) + 127) / 255);
}

bool onthepalette(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::any_of(std::begin(vga::palette), std::end(vga::palette),
                       [&](const vga::rgb& c) { return c.r == r && c.g == g && c.b == b; });
}

// Each of from positions to the one of to positions it falls in.
std::vector<std::uint16_t> spread(std::uint32_t from, int to)
{
    std::vector<std::uint16_t> into(from);
    // Since k stays below from, the result stays below to. Five positions onto two go 0, 0, 0, 1,
    // 1. The product is taken in 64 bits so that it cannot wrap.
    for (std::uint32_t k = 0; k < from; k++)
        into[k] = std::uint16_t(std::uint64_t(k) * std::uint64_t(to) / from);
    return into;
}

}  // namespace

fitting::fitting(std::uint32_t width, std::uint32_t height, bounds largest) : width(width), height(height)
{
    scaling = width > std::uint32_t(largest.width) || height > std::uint32_t(largest.height);
    columns = int(width);
    rows = int(height);
    if (!scaling) {
        colours.assign(std::size_t(width) * height, 0);
        return;
    }
    // The smaller ratio makes both sides fit and keeps the proportions. A very thin picture could
    // round to nothing, so each side is held to at least 1: 10000 × 1 into 640 × 480 has scale
    // 0.064, and its height of 0 becomes 1.
    const double scale = std::min(double(largest.width) / width, double(largest.height) / height);
    columns = std::clamp(int(std::lround(width * scale)), 1, largest.width);
    rows = std::clamp(int(std::lround(height * scale)), 1, largest.height);
    tocolumn = spread(width, columns);
    torow = spread(height, rows);
    // Four running totals to a pixel of the picture: red, green, blue and how many pixels were
    // added.
    sums.assign(std::size_t(columns) * std::size_t(rows) * 4, 0);
}

// Rows may come in any order, and a row of an interlaced pass fills only every xstep-th column
// from xstart, while rgba holds its count pixels side by side.
void fitting::take(std::uint32_t y, const std::uint8_t* rgba, std::uint32_t count, std::uint32_t xstart,
                   std::uint32_t xstep)
{
    if (y >= height)
        return;
    for (std::uint32_t k = 0, x = xstart; k < count && x < width; k++, x += xstep, rgba += 4) {
        std::uint8_t r = rgba[0], g = rgba[1], b = rgba[2], a = rgba[3];
        if (a != 255) {
            opaque = false;
            r = overwhite(r, a), g = overwhite(g, a), b = overwhite(b, a);
        }
        if (!scaling) {
            onpalette = onpalette && onthepalette(r, g, b);
            colours[std::size_t(y) * width + x] = vga::nearest(r, g, b);
            continue;
        }
        // Only the light is added up here; the nearest colour must wait for finish(), because
        // palette indices cannot be averaged.
        std::uint64_t* sum = &sums[(std::size_t(torow[y]) * std::size_t(columns) + tocolumn[x]) * 4];
        sum[0] += r, sum[1] += g, sum[2] += b, sum[3] += 1;
    }
}

void fitting::finish(picture& p, loss& lost) const
{
    p.width = columns;
    p.height = rows;
    // Only one loss is told, scaling before transparency before colours.
    lost = scaling ? loss::size : !opaque ? loss::transparency : !onpalette ? loss::colours : loss::none;
    if (!scaling) {
        p.pixels = colours;
        return;
    }
    p.pixels.assign(std::size_t(columns) * std::size_t(rows), 0);
    for (std::size_t k = 0; k < p.pixels.size(); k++) {
        const std::uint64_t* sum = &sums[k * 4];
        // Half the count rounds the average to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2
        // = 3. The count is raised to 1 so that an empty pixel never divides by zero.
        const std::uint64_t n = std::max<std::uint64_t>(sum[3], 1), half = n / 2;
        p.pixels[k] = sum[3] == 0 ? std::uint8_t(15)  // no pixel of the PNG fell here: white, as the canvas
                                  : vga::nearest(int((sum[0] + half) / n), int((sum[1] + half) / n),
                                                 int((sum[2] + half) / n));
    }
}

}  // namespace pngfile
