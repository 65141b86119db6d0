// Build-time tool: turns a PSF console font (gzip-compressed, version 1 or 2,
// eight pixels wide and eight high, with a Unicode table) into the graphics
// library's built-in font, a C++ table of the 256 characters of code page 437.
//
//     font8x8-generate FONT.psf.gz OUTPUT.cpp
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The Unicode character shown for each code of code page 437 (0 for none).
constexpr char32_t codepage[256] = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 32-126 are ASCII, filled in below
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

bool readall(const char* name, std::vector<std::uint8_t>& bytes)
{
    gzFile in = gzopen(name, "rb");
    if (!in)
        return false;
    std::uint8_t chunk[4096];
    int n;
    while ((n = gzread(in, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    gzclose(in);
    return n == 0;
}

std::uint32_t word32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// Decode one UTF-8 character at b[at], advancing at.
char32_t utf8(const std::vector<std::uint8_t>& b, std::size_t& at)
{
    const std::uint8_t first = b[at++];
    const int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    char32_t c = extra ? first & (0x3F >> extra) : first;
    for (int i = 0; i < extra && at < b.size(); ++i)
        c = c << 6 | (b[at++] & 0x3F);
    return c;
}

struct font {
    std::size_t glyphs = 0, height = 0, first = 0, bytes = 0;  // count, rows, offset of glyph 0, bytes per glyph
    std::map<char32_t, std::size_t> glyph;                     // Unicode character -> glyph number
};

// Parse the header and the Unicode table of a PSF font; false if it is not
// one, is not eight pixels wide or has no table.
bool parse(const std::vector<std::uint8_t>& b, font& f)
{
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        const int mode = b[2];
        f.glyphs = mode & 1 ? 512 : 256;
        f.height = f.bytes = b[3];
        f.first = 4;
        if (!(mode & 2))
            return false;
        std::size_t at = f.first + f.glyphs * f.bytes;
        for (std::size_t g = 0; g < f.glyphs && at + 1 < b.size(); ++g) {
            bool sequence = false;
            for (; at + 1 < b.size(); at += 2) {
                const char32_t c = b[at] | b[at + 1] << 8;
                if (c == 0xFFFF)
                    break;
                sequence |= c == 0xFFFE;
                if (!sequence)
                    f.glyph.try_emplace(c, g);
            }
            at += 2;
        }
        return true;
    }
    if (b.size() >= 32 && word32(b, 0) == 0x864AB572) {
        f.first = word32(b, 8);
        const std::uint32_t flags = word32(b, 12);
        f.glyphs = word32(b, 16);
        f.bytes = word32(b, 20);
        f.height = word32(b, 24);
        if (word32(b, 28) != 8 || !(flags & 1))
            return false;
        std::size_t at = f.first + f.glyphs * f.bytes;
        for (std::size_t g = 0; g < f.glyphs && at < b.size(); ++g) {
            bool sequence = false;
            while (at < b.size() && b[at] != 0xFF) {
                if (b[at] == 0xFE) {
                    sequence = true;
                    ++at;
                    continue;
                }
                const char32_t c = utf8(b, at);
                if (!sequence)
                    f.glyph.try_emplace(c, g);
            }
            ++at;
        }
        return f.first + f.glyphs * f.bytes <= b.size();
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT.psf.gz OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::vector<std::uint8_t> bytes;
    font f;
    if (!readall(argv[1], bytes) || !parse(bytes, f) || f.height != 8) {
        std::fprintf(stderr, "%s: not an 8x8 console font with a Unicode table\n", argv[1]);
        return 1;
    }
    std::string out =
        "// The built-in 8x8 font in code page 437 order, generated at build time\n"
        "// from a console font. One byte per row, top row first, high bit leftmost.\n"
        "#include \"machine/font8x8/font8x8.h\"\n\n"
        "namespace vga {\n"
        "const std::uint8_t font8x8[256][8] = {\n";
    for (int code = 0; code < 256; ++code) {
        const char32_t c = code >= 32 && code < 127 ? char32_t(code) : codepage[code];
        const auto found = c ? f.glyph.find(c) : f.glyph.end();
        if (found == f.glyph.end() && ((code >= 32 && code < 127) || code == 178)) {
            std::fprintf(stderr, "%s: no glyph for character %d\n", argv[1], code);
            return 1;
        }
        out += "    {";
        for (int r = 0; r < 8; ++r) {
            const unsigned row = found == f.glyph.end() ? 0 : bytes[f.first + found->second * f.bytes + r];
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X%s", row, r < 7 ? ", " : "");
            out += hex;
        }
        out += "},\n";
    }
    out += "};\n}  // namespace vga\n";
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
