// BMP pictures through a copy of stb_image of this file's own, which reads
// BMP and nothing else; its size is looked at before anything is decoded,
// and a picture without a pixel is none.
#include "aids/bmpread.h"

#include <climits>
#include <cstdlib>

#include "machine/palette.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 65536
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace bmpread {

namespace {

// Light over white, as on the canvas.
std::uint8_t overwhite(std::uint8_t c, std::uint8_t alpha)
{
    return std::uint8_t((c * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

bool decode(const std::uint8_t* bytes, std::size_t n, pngfile::bounds largest, picture& p, bool& toolarge)
{
    toolarge = false;
    if (n < 2 || bytes[0] != 'B' || bytes[1] != 'M' || n > std::size_t(INT_MAX))
        return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, int(n), &w, &h, &channels))
        return false;
    h = std::abs(h);  // a picture stored top-down is told of with its height negative
    if (w < 1 || h < 1)
        return false;
    if (w > largest.width || h > largest.height) {
        toolarge = true;
        return false;
    }
    stbi_uc* rgba = stbi_load_from_memory(bytes, int(n), &w, &h, &channels, 4);
    if (!rgba || w < 1 || h < 1 || w > largest.width || h > largest.height) {
        stbi_image_free(rgba);
        return false;
    }
    p.width = w;
    p.height = h;
    p.pixels.resize(std::size_t(w) * std::size_t(h));
    for (std::size_t k = 0; k < p.pixels.size(); k++) {
        const stbi_uc* px = rgba + 4 * k;
        p.pixels[k] = vga::nearest(overwhite(px[0], px[3]), overwhite(px[1], px[3]), overwhite(px[2], px[3]));
    }
    stbi_image_free(rgba);
    return true;
}

}  // namespace bmpread
