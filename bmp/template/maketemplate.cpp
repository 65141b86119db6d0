// Writes the BMP export's template "electron.bmp": an 8-bit picture of
// 10 × 59 white pixels (rows of 12 bytes, so the file is 1786 bytes and the
// low byte of its size is 250) whose palette gives each index of the colour
// table the RGB of its screen colour and every other index black.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "aids/seam.h"

namespace {

constexpr std::uint32_t width = 10, height = 59;
constexpr std::uint32_t rowbytes = (width + 3) / 4 * 4;
constexpr std::uint32_t pixeloffset = 14 + 40 + 256 * 4;
constexpr std::uint32_t filesize = pixeloffset + rowbytes * height;
static_assert(filesize % 256 == 250);

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<std::uint8_t> electron()
{
    std::vector<std::uint8_t> out{'B', 'M'};
    put32(out, filesize);
    put32(out, 0);            // reserved
    put32(out, pixeloffset);
    put32(out, 40);           // information header
    put32(out, width);
    put32(out, height);
    put16(out, 1);            // planes
    put16(out, 8);            // bits per pixel
    put32(out, 0);            // no compression
    put32(out, rowbytes * height);
    put32(out, 2835);         // 72 dots per inch
    put32(out, 2835);
    put32(out, 256);          // colours used
    put32(out, 0);            // all important

    for (vga::rgb rgb : tavrin::bmppalette) {
        out.push_back(rgb.b);
        out.push_back(rgb.g);
        out.push_back(rgb.r);
        out.push_back(0);
    }

    for (std::uint32_t row = 0; row < height; row++)
        for (std::uint32_t i = 0; i < rowbytes; i++)
            out.push_back(i < width ? tavrin::bmpindex[15] : 0);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: maketemplate FILE\n");
        return 2;
    }
    std::vector<std::uint8_t> bytes = electron();
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f)
        return 1;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
