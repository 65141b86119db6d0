// The pixel dump of a PNG and the PNG of a pixel dump. A dump is the header
// columns - 1 CR LF rows - 1 CR LF and one byte per pixel, colour + 28,
// column by column; a PNG picture holds its pixels row by row.
#include "aids/pngdump.h"

#include <cctype>
#include <string>

#include "machine/files.h"

namespace pngdump {

namespace {

void putnumber(std::vector<std::uint8_t>& out, int n)
{
    for (char c : std::to_string(n))
        out.push_back(std::uint8_t(c));
    out.push_back('\r');
    out.push_back('\n');
}

// A header number and its line end; false unless both are there.
bool getnumber(const std::vector<std::uint8_t>& in, std::size_t& at, long& n)
{
    bool negative = at < in.size() && in[at] == '-';
    if (negative)
        at++;
    std::size_t first = at;
    n = 0;
    while (at < in.size() && std::isdigit(in[at]) && at - first < 6)
        n = n * 10 + (in[at++] - '0');
    if (negative)
        n = -n;
    bool lineend = at + 1 < in.size() && in[at] == '\r' && in[at + 1] == '\n';
    at += 2;
    return at - 2 > first && lineend;
}

}  // namespace

bool ispng(const char* name)
{
    return hasending(name, ".png");
}

const char* todump(std::FILE* f, std::vector<std::uint8_t>& dump)
{
    pngfile::picture p;
    std::string detail;
    switch (pngfile::read(f, p, detail)) {
    case pngfile::outcome::read: break;
    case pngfile::outcome::toolarge: return "picture too large";
    case pngfile::outcome::cannotopen:
    case pngfile::outcome::notpng: return "not a picture";
    }
    dump = dumpof(p);
    return nullptr;
}

std::vector<std::uint8_t> dumpof(const pngfile::picture& p)
{
    std::vector<std::uint8_t> dump;
    dump.reserve(std::size_t(p.width) * std::size_t(p.height) + 12);
    putnumber(dump, p.width - 1);
    putnumber(dump, p.height - 1);
    for (int a = 0; a < p.width; a++)
        for (int b = 0; b < p.height; b++)
            dump.push_back(std::uint8_t(p.at(a, b) + firstbyte));
    return dump;
}

bool topng(const std::vector<std::uint8_t>& dump, std::vector<std::uint8_t>& png)
{
    std::size_t at = 0;
    long width = 0, height = 0;
    if (!getnumber(dump, at, width) || !getnumber(dump, at, height) || width < 0 || height < 0)
        return false;
    pngfile::picture p{.width = int(width + 1), .height = int(height + 1), .pixels = {}};
    if (dump.size() - at != std::size_t(p.width) * std::size_t(p.height))
        return false;
    p.pixels.resize(dump.size() - at);
    for (int a = 0; a < p.width; a++)
        for (int b = 0; b < p.height; b++) {
            int c = dump[at++] - firstbyte;
            if (c < 0 || c > 15)
                return false;
            p.at(a, b) = std::uint8_t(c);
        }
    return pngfile::encode(p, png);
}

}  // namespace pngdump
