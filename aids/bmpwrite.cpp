// BMP headers, little-endian, and the common viewers' kind of picture.
#include "aids/bmpwrite.h"

namespace bmpwrite {

namespace {

// Low byte first. The casts keep the lowest 16 bits of v and drop the rest: 1078, which is 0x436,
// goes out as 36 04.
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

// Colour n at index n, the rest black.
constexpr std::array<vga::rgb, 256> inorder = [] {
    std::array<vga::rgb, 256> table{};
    for (int c = 0; c < 16; c++)
        table[c] = vga::palette[c];
    return table;
}();

}  // namespace

// Appends exactly offset bytes, 14 + 40 + 1024 = 1078, so pixels pushed next begin where the
// header says they do, provided out was empty on entry.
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
    // A positive height means that the bottom row is stored first, which is why encode walks y
    // downwards.
    put32(out, (unsigned long)height);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, pixelbytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 256);   // colours in the table: readers find the pixels right behind it
    put32(out, used);
    // Table entries are four bytes, blue first, the last one reserved as zero.
    for (vga::rgb rgb : colours) {
        out.push_back(rgb.b);
        out.push_back(rgb.g);
        out.push_back(rgb.r);
        out.push_back(0);
    }
}

std::vector<std::uint8_t> encode(const picture& p)
{
    // Rounded up to a multiple of four: a width of 5 gives 8 / 4 * 4 = 8, a width of 8 gives 11 /
    // 4 * 4 = 8.
    const unsigned long rowbytes = (unsigned long)(p.width + 3) / 4 * 4;
    std::vector<std::uint8_t> out;
    out.reserve(offset + rowbytes * (unsigned long)p.height);
    begin(out, offset + rowbytes * (unsigned long)p.height, p.width, p.height, rowbytes * (unsigned long)p.height, 16,
          inorder);
    for (int y = p.height - 1; y >= 0; y--) {
        for (int x = 0; x < p.width; x++)
            out.push_back(p.at(x, y));
        out.resize(out.size() + rowbytes - (unsigned long)p.width, 0);
    }
    return out;
}

}  // namespace bmpwrite
