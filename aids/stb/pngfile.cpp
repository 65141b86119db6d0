// PNG pictures on the page, where there is no libpng: read through
// stb_image, written as the same palette PNGs through the aids' deflate,
// stb's coder on the page. The picture is the same as the native module's;
// the compressed bytes may differ. stb reads no gamma chunk: a PNG that declares a gamma
// other than sRGB's may come out a shade apart before the nearest colour.
#include "aids/pngfile.h"

#include <iterator>

#include "machine/palette.h"

#define STBI_NO_STDIO
#include <stb_image.h>

#include "aids/zstream.h"
#include "aids/stb/stb.h"

namespace pngfile {

namespace {

constexpr long largestfile = 64L << 20;  // a PNG file larger than this is not read

void putbig(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    putbig(out, std::uint32_t(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putbig(out, stb::crc32(out.data() + start, out.size() - start));
}

// Light over white, as on the canvas.
std::uint8_t overwhite(std::uint8_t c, std::uint8_t alpha)
{
    return std::uint8_t((c * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

outcome read(std::FILE* f, picture& p, std::string& detail, bounds largest)
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[1 << 16];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) {
        bytes.insert(bytes.end(), block, block + n);
        if (long(bytes.size()) > largestfile) {
            detail = "the file is larger than any picture of the canvas";
            return outcome::toolarge;
        }
    }
    std::uint32_t width = 0, height = 0;
    if (outcome first = header(bytes.data(), bytes.size(), width, height, detail, largest); first != outcome::read)
        return first;
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!rgba || w != int(width) || h != int(height)) {
        detail = rgba ? "unexpected pixel layout" : stbi_failure_reason();
        stbi_image_free(rgba);
        return outcome::notpng;
    }
    p.width = w;
    p.height = h;
    p.pixels.resize(std::size_t(w) * std::size_t(h));
    for (std::size_t k = 0; k < p.pixels.size(); k++) {
        const stbi_uc* px = rgba + 4 * k;
        p.pixels[k] = vga::nearest(overwhite(px[0], px[3]), overwhite(px[1], px[3]), overwhite(px[2], px[3]));
    }
    stbi_image_free(rgba);
    return outcome::read;
}

bool encode(const picture& p, std::vector<std::uint8_t>& out, int bits)
{
    if (p.width <= 0 || p.height <= 0 || p.pixels.size() != std::size_t(p.width) * std::size_t(p.height) ||
        (bits != 4 && bits != 8))
        return false;
    const std::size_t rowbytes = bits == 8 ? std::size_t(p.width) : std::size_t(p.width + 1) / 2;
    std::vector<std::uint8_t> raw;  // each row: filter 0, then the pixels, two a byte at 4 bits with the left one high
    raw.reserve((rowbytes + 1) * std::size_t(p.height));
    for (int y = 0; y < p.height; y++) {
        raw.push_back(0);
        for (std::size_t b = 0; b < rowbytes; b++) {
            if (bits == 8) {
                raw.push_back(p.at(int(b), y) & 15);
                continue;
            }
            int x = int(2 * b);
            std::uint8_t high = p.at(x, y) & 15, low = x + 1 < p.width ? p.at(x + 1, y) & 15 : 0;
            raw.push_back(std::uint8_t(high << 4 | low));
        }
    }
    std::vector<std::uint8_t> packed;
    if (!zstream::deflate(raw.data(), raw.size(), packed))
        return false;
    out.assign(std::begin(signature), std::end(signature));
    std::vector<std::uint8_t> header;
    putbig(header, std::uint32_t(p.width));
    putbig(header, std::uint32_t(p.height));
    header.insert(header.end(), {std::uint8_t(bits), 3, 0, 0, 0});  // bits, palette, deflate, no filter method, no interlace
    chunk(out, "IHDR", header);
    std::vector<std::uint8_t> colours;
    for (const vga::rgb& c : vga::palette)
        colours.insert(colours.end(), {c.r, c.g, c.b});
    chunk(out, "PLTE", colours);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return true;
}

}  // namespace pngfile
