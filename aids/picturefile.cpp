// Whole-canvas pixel dumps: the header 535 CR LF 400 CR LF, then one byte a
// pixel (colour + 28), column by column, as File > Save writes the canvas.
// The readers take exactly that (a bare LF for CR LF too) and nothing else.
#include "aids/picturefile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "aids/filenotes.h"
#include "machine/files.h"
#include "aids/pngdump.h"

namespace picturefile {

namespace {

using canvascopy::columns;
using canvascopy::rows;
using bytes = std::vector<std::uint8_t>;

using pngdump::firstbyte;
constexpr std::size_t longest = 12 + columns * rows;   // a header with CR LF line ends, then every pixel

// The number in decimal, then an optional CR and an LF, at b[at]; at moves past it.
bool headerline(const bytes& b, std::size_t& at, int number)
{
    for (char digit : std::to_string(number))
        if (at >= b.size() || b[at++] != std::uint8_t(digit))
            return false;
    if (at < b.size() && b[at] == '\r')
        at++;
    return at < b.size() && b[at++] == '\n';
}

bool parse(const bytes& b, canvascopy::pixels& p)
{
    std::size_t at = 0;
    if (!headerline(b, at, columns - 1) || !headerline(b, at, rows - 1) || b.size() - at != p.size())
        return false;
    for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++) {
            int colour = b[at++] - firstbyte;
            if (colour < 0 || colour > 15)
                return false;
            p[std::size_t(r) * columns + std::size_t(c)] = std::uint8_t(colour);
        }
    return true;
}

}  // namespace

bool write(const std::string& path, const canvascopy::pixels& p)
{
    const bytes dump = pngdump::dumpof({.width = columns, .height = rows, .pixels = bytes(p.begin(), p.end())});
    return replacewith(path.c_str(), dump.data(), dump.size()) == 0;
}

bool read(const std::string& path, canvascopy::pixels& p)
{
    std::ifstream in(path, std::ios::binary);
    bytes b;
    std::istreambuf_iterator<char> from(in), end;
    for (; from != end && b.size() <= longest; ++from)
        b.push_back(std::uint8_t(*from));
    return in && parse(b, p);
}

// Through the file layer as a text stream, as File > Open reads it (a PNG
// comes as its pixel dump); the note of this reading is forgotten again.
bool holds(const std::string& name, const canvascopy::pixels& p)
{
    dosfile f;
    bool opened = f.open(name.c_str(), dosfile::readtext);
    filenotes::take("");
    if (!opened)
        return false;
    bytes b;
    for (int c; b.size() <= longest && (c = f.get()) >= 0;)
        b.push_back(std::uint8_t(c));
    canvascopy::pixels there;
    return parse(b, there) && there == p;
}

}  // namespace picturefile
