// Stroked fonts 1-10: which face stands for each number and at what scale,
// and the reading of the font files, found in the directory given to
// initgraph or else in the program's data directory.
#include "machine/strokefont.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "machine/assets.h"
#include "machine/dosfile.h"
#include "machine/graphicsstate.h"

namespace vga {
namespace {

struct face {
    const char* file;
    double xscale, yscale;  // at character size 4
    bool heavy;             // drawn with a broad pen
};

// Font 2, small, is the program's own (data/small.jhf): a grid of one
// pixel a unit at size 4, so its strokes fall on pixel centres; rows 0 to 9,
// the space marking both ends, capitals on rows 1-7, descenders to row 9;
// every character at most 6 wide with its ink in columns 0-4,
// so that labels read in 15-pixel buttons and characters in the 6-pixel
// cells of the text field. The Hershey faces draw their grids at one pixel a
// unit at size 4 too; bold is the triplex drawn with a broad pen.
constexpr face faces[11] = {
    {nullptr, 0, 0, false},
    {"rowmant.jhf", 1, 1, false},     // 1 triplex
    {"small.jhf", 1, 1, false},       // 2 small
    {"futuram.jhf", 1, 1, false},     // 3 sans serif
    {"gothiceng.jhf", 1, 1, false},   // 4 gothic
    {"scripts.jhf", 1, 1, false},     // 5 script
    {"futural.jhf", 1, 1, false},     // 6 simplex
    {"scriptc.jhf", 1, 1, false},     // 7 triplex script
    {"timesr.jhf", 1, 1, false},      // 8 complex
    {"timesi.jhf", 1, 1, false},      // 9 european
    {"timesrb.jhf", 1, 1, true},      // 10 bold
};

std::unique_ptr<strokefont> loaded[11];

// The file in the directory given to initgraph ("" the current one), else in
// the data directory; "" if neither has it.
// Only a regular file will do: a pipe of that name would block the first
// text for ever, and a directory would hide the data directory's copy.
std::string locate(const char* file)
{
    std::string first = pen.fontpath;
    if (!first.empty() && first.back() != '/' && first.back() != '\\')
        first += '/';
    first += file;
    if (isregularfile(first.c_str()))
        return first;
    const std::string second = datadirectory() + "/" + file;
    if (!datadirectory().empty() && isregularfile(second.c_str()))
        return second;
    return "";
}

// The whole font file, or false when it cannot be read or is far larger
// than any font.
bool readfont(const std::string& name, std::string& text)
{
    constexpr std::size_t largest = 1 << 20;
    dosfile in;
    if (!in.open(name.c_str(), dosfile::readbytes))
        return false;
    char chunk[4096];
    while (std::size_t n = in.read(chunk, sizeof chunk)) {
        text.append(chunk, n);
        if (text.size() > largest)
            return false;
    }
    return in.close();
}

// A coordinate character of the file: 'R' is 0.
bool coordinate(char c, int& v)
{
    v = c - 'R';
    return c >= ' ' && c <= '~';
}

// A file holds one character after another, from character 32 on: a
// five-column number, a three-column count of coordinate pairs, then the
// pairs, the first giving the cell's left and right edges, " R" lifting the
// pen. Long characters may go on over line ends.
bool parsefont(const std::string& text, strokefont& font)
{
    std::string s;
    std::copy_if(text.begin(), text.end(), std::back_inserter(s), [](char c) { return c != '\r'; });
    std::size_t at = 0;
    int count = 0;
    font.top = 0;
    font.bottom = 0;
    for (; count < charcount; ++count) {
        while (at < s.size() && s[at] == '\n')
            ++at;
        if (at + 8 > s.size())
            break;
        int pairs = 0;
        for (char c : s.substr(at + 5, 3)) {
            if (c != ' ' && (c < '0' || c > '9'))
                return false;
            pairs = c == ' ' ? pairs : pairs * 10 + (c - '0');
        }
        at += 8;
        std::string data;
        while (int(data.size()) < 2 * pairs && at < s.size()) {
            if (s[at] != '\n')
                data += s[at];
            ++at;
        }
        if (pairs < 1 || int(data.size()) < 2 * pairs)
            return false;
        strokeglyph& g = font.glyphs[count];
        if (!coordinate(data[0], g.left) || !coordinate(data[1], g.right) || g.left > g.right)
            return false;
        g.points.clear();
        for (int p = 1; p < pairs; ++p) {
            int x, y;
            if (!coordinate(data[2 * p], x) || !coordinate(data[2 * p + 1], y))
                return false;
            if (data[2 * p] == ' ' && data[2 * p + 1] == 'R') {
                g.points.insert(g.points.end(), {penup, 0});
                continue;
            }
            g.points.insert(g.points.end(), {std::int8_t(x), std::int8_t(y)});
            font.top = std::min(font.top, y);
            font.bottom = std::max(font.bottom, y);
        }
    }
    for (int rest = count; rest < charcount; ++rest)
        font.glyphs[rest] = {};
    return count >= charcount - 1 && font.top < font.bottom;  // the last character, 127, may be left out
}

}  // namespace

bool isfontfile(const char* name)
{
    return std::any_of(std::begin(faces) + 1, std::end(faces), [&](const face& f) { return std::strcmp(f.file, name) == 0; });
}

const strokefont* loadfont(int number)
{
    if (number < 1 || number > 10)
        return nullptr;
    if (loaded[number])
        return loaded[number].get();
    const std::string name = locate(faces[number].file);
    if (name.empty()) {
        fail(fontnotfound);
        return nullptr;
    }
    std::string text;
    auto font = std::make_unique<strokefont>();
    if (!readfont(name, text) || !parsefont(text, *font)) {
        fail(invalidfont);
        return nullptr;
    }
    font->xscale = faces[number].xscale;
    font->yscale = faces[number].yscale;
    font->heavy = faces[number].heavy;
    loaded[number] = std::move(font);
    return loaded[number].get();
}

void forgetfonts()
{
    for (auto& font : loaded)
        font.reset();
}

}  // namespace vga
