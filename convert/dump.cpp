// The program's pixel-dump pictures: two header lines (columns - 1, rows - 1,
// CR LF after each), then one byte per pixel, colour + 28, column by column.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "convert/picture.h"

namespace convert {

namespace {

bool readnumber(const std::vector<std::uint8_t>& bytes, std::size_t& at, long& n)
{
    while (at < bytes.size() && (bytes[at] == ' ' || (bytes[at] >= 9 && bytes[at] <= 13)))
        at++;
    bool negative = at < bytes.size() && bytes[at] == '-';
    if (negative || (at < bytes.size() && bytes[at] == '+'))
        at++;
    std::size_t first = at;
    n = 0;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && n < 100000)
        n = n * 10 + (bytes[at++] - '0');
    if (negative)
        n = -n;
    return at > first;
}

bool lineend(const std::vector<std::uint8_t>& bytes, std::size_t& at)
{
    if (at < bytes.size() && bytes[at] == '\r')
        at++;
    if (at < bytes.size() && bytes[at] == '\n') {
        at++;
        return true;
    }
    return false;
}

}  // namespace

std::string readdump(const std::string& name, picture& p)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return "cannot open " + name;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t at = 0;
    long w = 0, h = 0;
    if (!readnumber(bytes, at, w) || !lineend(bytes, at) || !readnumber(bytes, at, h) || !lineend(bytes, at))
        return name + " is not a Tavrin picture: its first two lines are not the picture's size";
    if (w < 0 || h < 0 || w >= 640 || h >= 480)
        return name + " is not a Tavrin picture: it announces a size of " + std::to_string(w + 1) + " × " +
               std::to_string(h + 1) + " pixels";
    p.width = int(w + 1);
    p.height = int(h + 1);
    std::size_t count = std::size_t(p.width) * std::size_t(p.height);
    if (bytes.size() - at < count)
        return name + " is cut short: it holds " + std::to_string(bytes.size() - at) + " of its " +
               std::to_string(count) + " pixels";
    p.pixels.assign(count, 0);
    for (int a = 0; a < p.width; a++)
        for (int b = 0; b < p.height; b++) {
            int c = bytes[at++] - 28;
            if (c < 0 || c > 15)
                return name + " holds a byte that is no colour at column " + std::to_string(a) + ", row " +
                       std::to_string(b);
            p.at(a, b) = std::uint8_t(c);
        }
    return "";
}

std::string writedump(const std::string& name, const picture& p)
{
    std::string temporary = name + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        return "cannot write " + name;
    std::fprintf(f, "%d\r\n%d\r\n", p.width - 1, p.height - 1);
    for (int a = 0; a < p.width; a++)
        for (int b = 0; b < p.height; b++)
            std::fputc(p.pixels[std::size_t(b) * std::size_t(p.width) + std::size_t(a)] + 28, f);
    bool ok = !std::ferror(f);
    ok = std::fclose(f) == 0 && ok;
    return commit(temporary, name, ok);
}

std::string commit(const std::string& temporary, const std::string& name, bool ok)
{
    if (ok && std::rename(temporary.c_str(), name.c_str()) == 0)
        return "";
    std::remove(temporary.c_str());
    return "cannot write " + name;
}

}  // namespace convert
