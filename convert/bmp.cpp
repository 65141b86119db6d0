// 8-bit BMP pictures as common viewers expect them: a 256-entry palette whose
// first 16 entries are the colours, rows bottom-up, each padded to 4 bytes.
#include <cstdio>

#include "convert/fileio.h"
#include "convert/picture.h"
#include "platform/palette.h"

namespace convert {

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, unsigned long v)
{
    put16(out, unsigned(v & 0xFFFF));
    put16(out, unsigned(v >> 16));
}

}  // namespace

std::string writebmp(const std::string& name, const picture& p)
{
    unsigned long rowbytes = (unsigned long)(p.width + 3) / 4 * 4;
    unsigned long offset = 14 + 40 + 256 * 4, size = offset + rowbytes * (unsigned long)p.height;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, size);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, (unsigned long)p.width);
    put32(out, (unsigned long)p.height);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, rowbytes * (unsigned long)p.height);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 256);  // colours in the table: readers find the pixels right behind it
    put32(out, 16);   // of which the picture uses
    for (int c = 0; c < 256; c++) {
        const vga::rgb colour = c < 16 ? vga::palette[c] : vga::rgb{0, 0, 0};
        out.push_back(colour.b);
        out.push_back(colour.g);
        out.push_back(colour.r);
        out.push_back(0);
    }
    for (int y = p.height - 1; y >= 0; y--) {
        for (int x = 0; x < p.width; x++)
            out.push_back(p.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)]);
        for (unsigned long k = (unsigned long)p.width; k < rowbytes; k++)
            out.push_back(0);
    }
    return writeout(name, [&](std::FILE* f) { return std::fwrite(out.data(), 1, out.size(), f) == out.size(); });
}

}  // namespace convert
