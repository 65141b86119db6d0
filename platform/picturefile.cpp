// Whole-canvas pixel dumps: the header 535 CR LF 400 CR LF, then one byte a
// pixel (colour + 28), column by column, as File > Save writes the canvas.
// The reader takes exactly that (a bare LF for CR LF too) and nothing else,
// reading the bytes as they are, so that it leaves no note of a text stream.
#include "platform/picturefile.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace picturefile {

namespace {

using canvascopy::columns;
using canvascopy::rows;

constexpr int firstbyte = 28;  // colour 0

// The number in decimal, then an optional CR and an LF, at bytes[at]; at moves past it.
bool headerline(const std::vector<std::uint8_t>& bytes, std::size_t& at, int number)
{
    for (char digit : std::to_string(number))
        if (at >= bytes.size() || bytes[at++] != std::uint8_t(digit))
            return false;
    if (at < bytes.size() && bytes[at] == '\r')
        at++;
    return at < bytes.size() && bytes[at++] == '\n';
}

}  // namespace

bool write(const std::string& path, const canvascopy::pixels& p)
{
    std::vector<std::uint8_t> dump(p.size());
    std::size_t k = 0;
    for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++)
            dump[k++] = std::uint8_t(p[std::size_t(r) * columns + std::size_t(c)] + firstbyte);
    std::string temporary = path + ".tmp";
    dosfile f;
    bool done = f.open(temporary.c_str(), dosfile::writetext);
    if (done) {
        f.putnumber(columns - 1);
        f.newline();
        f.putnumber(rows - 1);
        f.newline();
        f.write(dump.data(), dump.size());
        done = f.sync() && f.close() && replacefile(temporary.c_str(), path.c_str());
    }
    if (!done)
        removefile(temporary.c_str());
    return done && syncdirectory(path.c_str());
}

bool read(const std::string& path, canvascopy::pixels& p)
{
    dosfile f;
    if (!f.open(path.c_str(), dosfile::readbytes))
        return false;
    constexpr std::size_t longest = 12 + columns * rows;
    std::vector<std::uint8_t> bytes(longest + 1);
    bytes.resize(f.read(bytes.data(), bytes.size()));
    std::size_t at = 0;
    if (!headerline(bytes, at, columns - 1) || !headerline(bytes, at, rows - 1) || bytes.size() - at != p.size())
        return false;
    for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++) {
            int colour = bytes[at++] - firstbyte;
            if (colour < 0 || colour > 15)
                return false;
            p[std::size_t(r) * columns + std::size_t(c)] = std::uint8_t(colour);
        }
    return true;
}

}  // namespace picturefile
