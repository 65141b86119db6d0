// 8-bit BMP import and export. The import trusts the file to hold its pixels
// from byte 1078 on and takes the length of a stored row from the low byte of
// the file size; the export takes its header and palette from the template.
#include "bmp/bmp.h"

#include <array>
#include <cstdint>
#include <string>

#include "aids/seam.h"
#include "core/geometry.h"
#include "core/ownfiles.h"
#include "machine/assets.h"
#include "machine/dosfile.h"
#include "machine/graphics.h"

namespace tavrin {

namespace {

constexpr std::size_t recordsize = 25;   // signature, size byte, width and height
constexpr std::size_t headersize = 1078;  // the record and the 1053 bytes behind it

// A byte of the file as a screen colour: the indices of the colour table map
// back to their colours, every other value stands for itself.
constexpr auto colourof = [] {
    std::array<std::uint8_t, 256> table{};
    for (int b = 0; b < 256; b++)
        table[b] = std::uint8_t(b);
    for (int c = 0; c < 16; c++)
        table[bmpindex[c]] = std::uint8_t(c);
    return table;
}();

std::uint16_t field(const std::uint8_t* at)
{
    return std::uint16_t(at[0] | at[1] << 8);
}

void setfield(std::uint8_t* at, int value)
{
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}

// The pixel bytes in file order. Once the file has ended it is read no more
// and the last byte read stands for every byte still to come (black when
// there was none).
class pixelbytes {
public:
    explicit pixelbytes(dosfile& file) : file(file) {}

    std::uint8_t next()
    {
        if (!ended) {
            int b = file.get();
            if (b < 0)
                ended = true;
            else
                last = std::uint8_t(b);
        }
        return last;
    }

private:
    dosfile& file;
    bool ended = false;
    std::uint8_t last = 0;
};

}  // namespace

int BMPload(int x, int y, const char* a)
{
    dosfile f;
    if (!f.open(a, dosfile::readbytes))
        return -1;
    std::uint8_t record[recordsize] = {};
    f.read(record, recordsize);
    if (record[0] != 66 || record[1] != 77)
        return -2;
    if (record[2] != longerrows && record[2] != unpaddedrows)
        return -3;
    int width = field(record + 18);
    int height = field(record + 22);
    if (width > bmpwidest || height > bmphighest)
        return -4;
    std::uint8_t skipped[headersize - recordsize];
    f.read(skipped, sizeof skipped);

    int diff = record[2] == longerrows ? 1 : 0;
    pixelbytes bytes(f);
    for (int j = y + height - 1; j >= y; j--) {
        for (int i = x; i <= x + width + diff - 1; i++)
            putpixel(i - canvasrect.x1, j - canvasrect.y1, colourof[bytes.next()]);
        if (diff)
            bytes.next();
    }
    return 0;
}

// Written beside the target under a fresh name and renamed over it once
// complete, so a failure never leaves a broken file under the name asked for.
int BMPsave(int x, int y, int x1, int y1, const char* a)
{
    if (x > x1 || y > y1)
        return -1;
    std::uint8_t header[headersize];
    std::string templatefile = findasset(bmptemplate);
    dosfile templ;
    if (templatefile.empty() || !templ.open(templatefile.c_str(), dosfile::readbytes) ||
        templ.read(header, headersize) != headersize)
        return -1;
    templ.close();
    setfield(header + 18, x1 - x + 1);
    setfield(header + 22, y1 - y + 1);

    dosfile out;
    if (!out.create(a, dosfile::writebytes))
        return -1;
    out.write(header, headersize);
    for (int j = y1; j >= y; j--) {
        std::uint8_t index = 0;
        for (int i = x; i <= x1; i++) {
            index = bmpindex[getpixel(i, j) & 15];
            out.put(index);
        }
        out.put(index);
        out.put(0);
    }
    return out.commit() ? 0 : -1;
}

}  // namespace tavrin
