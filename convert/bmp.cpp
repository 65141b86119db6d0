// 8-bit BMP pictures as common viewers expect them (aids/bmpwrite.h), and
// BMP pictures as the program's BMP button imports them.
#include "aids/bmpwrite.h"
#include "aids/seam.h"
#include "convert/fileio.h"
#include "convert/picture.h"
#include "machine/colours.h"

namespace convert {

std::string writebmp(const std::string& name, const picture& p)
{
    return writeout(name, bmpwrite::encode(p));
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
    unsigned long size = bmpwrite::offset + (unsigned long)p.width * (unsigned long)rows;
    size += (tavrin::unpaddedrows + 256 - size % 256) % 256;
    std::vector<std::uint8_t> out;
    bmpwrite::begin(out, size, p.width, rows, (unsigned long)p.width * (unsigned long)rows, 0, tavrin::bmppalette);
    for (int y = rows - 1; y >= 0; y--)
        for (int x = 0; x < p.width; x++)
            out.push_back(tavrin::bmpindex[p.at(x, y) & 15]);
    out.resize(size, 0);
    return writeout(name, out);
}

}  // namespace convert
