// 8-bit BMP pictures as common viewers expect them: a 256-entry palette whose
// first 16 entries are the colours, rows bottom-up, each padded to 4 bytes;
// and BMP pictures as the program's BMP button imports them.
#include <array>
#include <cstdio>

#include "aids/seam.h"
#include "convert/fileio.h"
#include "convert/picture.h"
#include "machine/colours.h"
#include "machine/palette.h"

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

constexpr unsigned long offset = 14 + 40 + 256 * 4;  // the pixels, behind both headers and the colour table

// The file header and the information header of an 8-bit picture of size
// bytes in all, then its table of 256 colours.
void begin(std::vector<std::uint8_t>& out, unsigned long size, int width, int height, unsigned long pixelbytes,
           unsigned long used, const std::array<vga::rgb, 256>& colours)
{
    out.push_back('B');
    out.push_back('M');
    put32(out, size);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, (unsigned long)width);
    put32(out, (unsigned long)height);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, pixelbytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 256);   // colours in the table: readers find the pixels right behind it
    put32(out, used);  // of which the picture uses, 0 for all
    for (vga::rgb rgb : colours) {
        out.push_back(rgb.b);
        out.push_back(rgb.g);
        out.push_back(rgb.r);
        out.push_back(0);
    }
}

// For common viewers: colour n at index n, the rest black.
constexpr std::array<vga::rgb, 256> inorder = [] {
    std::array<vga::rgb, 256> table{};
    for (int c = 0; c < 16; c++)
        table[c] = vga::palette[c];
    return table;
}();

}  // namespace

std::string writebmp(const std::string& name, const picture& p)
{
    unsigned long rowbytes = (unsigned long)(p.width + 3) / 4 * 4;
    unsigned long size = offset + rowbytes * (unsigned long)p.height;
    std::vector<std::uint8_t> out;
    begin(out, size, p.width, p.height, rowbytes * (unsigned long)p.height, 16, inorder);
    for (int y = p.height - 1; y >= 0; y--) {
        for (int x = 0; x < p.width; x++)
            out.push_back(p.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)]);
        for (unsigned long k = (unsigned long)p.width; k < rowbytes; k++)
            out.push_back(0);
    }
    return writeout(name, out);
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
    constexpr int widest = tavrin::bmpwidest, highest = tavrin::bmphighest;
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
    size += (tavrin::unpaddedrows + 256 - size % 256) % 256;
    std::vector<std::uint8_t> out;
    begin(out, size, p.width, rows, (unsigned long)p.width * (unsigned long)rows, 0, tavrin::bmppalette);
    for (int y = rows - 1; y >= 0; y--)
        for (int x = 0; x < p.width; x++)
            out.push_back(tavrin::bmpindex[p.at(x, y) & 15]);
    out.resize(size, 0);
    return writeout(name, out);
}

}  // namespace convert
