// The converter's readers and writers under arbitrary files: a Tavrin
// picture or a PNG read, and every picture read written out again in each
// format it converts to and read back. A picture is read exactly as a plain
// reading of the format says, or refused with a message (the Tavrin picture
// by the aids' pixel-dump codec, which every reader but the program's own
// uses); what is read is at
// most a canvas of the 16 colours; whatever is written reads back to the
// same picture (the BMP for the program's BMP button as the program imports
// it), and nothing but the written files is left behind.
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bmp/bmp.h"
#include "convert/picture.h"
#include "machine/graphics.h"
#include "tests/fuzz/checks.h"
#include "tests/fuzz/harness.h"

namespace fuzz {

namespace {

using bytes = std::vector<std::uint8_t>;

bytes contents(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A size line from the rules: an optional '-', one to twelve digits, an
// optional CR and a LF.
bool sizeline(const bytes& b, std::size_t& at, long& n)
{
    bool negative = at < b.size() && b[at] == '-';
    if (negative)
        at++;
    std::size_t first = at;
    n = 0;
    while (at < b.size() && at - first < 12 && b[at] >= '0' && b[at] <= '9')
        n = n * 10 + (b[at++] - '0');
    if (negative)
        n = -n;
    bool digits = at > first;
    if (at < b.size() && b[at] == '\r')
        at++;
    return digits && at < b.size() && b[at++] == '\n';
}

// The picture a Tavrin file holds; false when the file is none.
bool plainreading(const bytes& b, convert::picture& p)
{
    std::size_t at = 0;
    long w = 0, h = 0;
    if (!sizeline(b, at, w) || !sizeline(b, at, h))
        return false;
    if (w < 0 || h < 0 || w >= convert::canvaswidth || h >= convert::canvasheight)
        return false;
    p.width = int(w + 1);
    p.height = int(h + 1);
    if (b.size() - at < std::size_t(p.width) * std::size_t(p.height))
        return false;
    p.pixels.assign(std::size_t(p.width) * std::size_t(p.height), 0);
    for (int x = 0; x < p.width; x++)
        for (int y = 0; y < p.height; y++) {
            int c = b[at++] - 28;
            if (c < 0 || c > 15)
                return false;
            p.at(x, y) = std::uint8_t(c);
        }
    return true;
}

std::uint8_t pixel(const convert::picture& p, int x, int y)
{
    return p.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)];
}

bool same(const convert::picture& a, const convert::picture& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The pixels of an 8-bit BMP as the converter writes them.
bool bmpholds(const bytes& b, const convert::picture& p)
{
    auto field = [&](std::size_t at) { return unsigned(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
    std::size_t rowbytes = std::size_t(p.width + 3) / 4 * 4, offset = 14 + 40 + 256 * 4;
    if (b.size() != offset + rowbytes * std::size_t(p.height) || field(2) != b.size() || field(10) != offset ||
        field(18) != unsigned(p.width) || field(22) != unsigned(p.height))
        return false;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            if (b[offset + std::size_t(p.height - 1 - y) * rowbytes + std::size_t(x)] != pixel(p, x, y))
                return false;
    return true;
}

// The harnesses work in a folder of their own, where only their files lie.
constexpr const char* folder = "convert";

void requireonly(std::initializer_list<const char*> names)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count++;
        require(std::find_if(names.begin(), names.end(), [&](const char* n) { return entry.path().filename() == n; }) !=
                    names.end(),
                "a conversion left a file behind");
    }
    require(count == names.size(), "a conversion did not write its file");
}

void requirepicture(const convert::picture& p)
{
    require(p.width >= 1 && p.width <= convert::canvaswidth && p.height >= 1 && p.height <= convert::canvasheight,
            "a picture read is not within one canvas");
    require(p.pixels.size() == std::size_t(p.width) * std::size_t(p.height), "a picture read has not its pixels");
    require(std::all_of(p.pixels.begin(), p.pixels.end(), [](std::uint8_t c) { return c < 16; }),
            "a picture read holds a colour beyond 15");
}

// The BMP written for the BMP button, imported by the program at the canvas
// corner: the picture shows there and nothing else changes. Only a picture
// of the canvas's full 401 rows whose bottom row is not white is refused.
void importback(const convert::picture& p)
{
    constexpr int canvasx = 100, canvasy = 50, highest = 400;
    bool bottomwhite = true;
    for (int x = 0; x < p.width; x++)
        bottomwhite = bottomwhite && pixel(p, x, p.height - 1) == 15;
    bool fits = p.height <= highest || bottomwhite;
    require(convert::writebmpimport("convert/import.bmp", p).empty() == fits,
            "the BMP for the BMP button was refused otherwise than the picture's size says");
    if (!fits)
        return;
    int rows = std::min(p.height, highest);
    paintpattern();
    setviewport(canvasx, canvasy, 635, 450, 1);
    int result = tavrin::BMPload(canvasx, canvasy, "convert/import.bmp");
    setviewport(0, 0, vga::width - 1, vga::height - 1, 1);
    require(result == 0, "the program refused the BMP written for its BMP button");
    require(patternoutside(canvasx, canvasy, canvasx + p.width - 1, canvasy + rows - 1),
            "the BMP for the BMP button drew outside the picture's rectangle");
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < p.width; x++)
            require(vga::screen[canvasy + y][canvasx + x] == pixel(p, x, y),
                    "the BMP for the BMP button imports otherwise than the picture");
    std::filesystem::remove("convert/import.bmp");
}

// A picture read, written as a Tavrin picture, a PNG and a BMP, and read back.
void roundtrips(const convert::picture& p, const char* input)
{
    requirepicture(p);
    require(convert::writedump("convert/out.dat", p).empty(), "a Tavrin picture could not be written");
    require(convert::writepng("convert/out.png", p).empty(), "a PNG could not be written");
    require(convert::writebmp("convert/out.bmp", p).empty(), "a BMP could not be written");
    requireonly({input, "out.dat", "out.png", "out.bmp"});
    convert::picture back, plain;
    require(convert::readdump("convert/out.dat", back).empty() && same(back, p),
            "a Tavrin picture written reads back otherwise");
    require(plainreading(contents("convert/out.dat"), plain) && same(plain, p),
            "a Tavrin picture is written otherwise than the format says");
    convert::picture frompng;
    require(convert::readpng("convert/out.png", frompng).empty() && same(frompng, p),
            "a PNG written reads back otherwise");
    require(bmpholds(contents("convert/out.bmp"), p), "a BMP is written otherwise than its format says");
    for (const char* name : {"convert/out.dat", "convert/out.png", "convert/out.bmp"})
        std::filesystem::remove(name);
    importback(p);
}

}  // namespace

int convertdump(const std::uint8_t* data, std::size_t size)
{
    std::filesystem::create_directory(folder);
    writeinput("convert/in.dat", data, size);
    convert::picture p, plain;
    bool ok = convert::readdump("convert/in.dat", p).empty();
    require(ok == plainreading(bytes(data, data + size), plain),
            "the converter took a Tavrin picture otherwise than the format says");
    if (ok) {
        require(same(p, plain), "the converter read a Tavrin picture otherwise than the format says");
        roundtrips(p, "in.dat");
    }
    requireonly({"in.dat"});
    std::filesystem::remove("convert/in.dat");
    return 0;
}

int convertpng(const std::uint8_t* data, std::size_t size)
{
    std::filesystem::create_directory(folder);
    writeinput("convert/in.png", data, size);
    convert::picture p;
    if (convert::readpng("convert/in.png", p).empty())
        roundtrips(p, "in.png");
    requireonly({"in.png"});
    std::filesystem::remove("convert/in.png");
    return 0;
}

}  // namespace fuzz
