// 8-bit BMP pictures as common viewers expect them: a 256-entry palette whose
// first 16 entries are the colours, rows bottom-up, each padded to 4 bytes;
// and BMP pictures as the program's BMP button imports them.
#include <cstdio>

#include "bmp/colours.h"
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

// The BMP button takes the low byte of the file-size field as its rule for
// the rows: with 70 a row is exactly width bytes, unpadded. The file is
// padded at its end until its true size ends in that byte. The palette is
// the export template's: each colour under the index the button maps back
// to it. The button takes at most 600 × 400 pixels, so the bottom row of a
// whole-canvas picture (401 rows) is left out when it is white, the colour
// of a new canvas, and the picture is refused otherwise.
std::string writebmpimport(const std::string& name, const picture& p)
{
    constexpr int widest = 600, highest = 400, white = 15;
    constexpr unsigned long offset = 14 + 40 + 256 * 4;
    int rows = p.height;
    if (rows == highest + 1) {
        bool blank = true;
        for (int x = 0; x < p.width; x++)
            blank = blank && p.at(x, rows - 1) == white;
        if (blank)
            rows = highest;
    }
    if (p.width > widest || rows > highest)
        return "cannot write " + name + ": the BMP button takes at most " + std::to_string(widest) + " × " +
               std::to_string(highest) + " pixels, and this picture is " + std::to_string(p.width) + " × " +
               std::to_string(p.height) + (rows == highest + 1 ? " with a bottom row that is not white" : "");
    unsigned long size = offset + (unsigned long)p.width * (unsigned long)rows;
    size += (70 + 256 - size % 256) % 256;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, size);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, (unsigned long)p.width);
    put32(out, (unsigned long)rows);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, (unsigned long)p.width * (unsigned long)rows);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 256);
    put32(out, 0);
    vga::rgb colours[256] = {};
    for (int c = 0; c < 16; c++)
        colours[tavrin::bmpindex[c]] = vga::palette[c];
    for (vga::rgb rgb : colours) {
        out.push_back(rgb.b);
        out.push_back(rgb.g);
        out.push_back(rgb.r);
        out.push_back(0);
    }
    for (int y = rows - 1; y >= 0; y--)
        for (int x = 0; x < p.width; x++)
            out.push_back(tavrin::bmpindex[p.at(x, y) & 15]);
    out.resize(size, 0);
    return writeout(name, [&](std::FILE* f) { return std::fwrite(out.data(), 1, out.size(), f) == out.size(); });
}

}  // namespace convert
