// PNG pictures on the page, where there is no libpng: the chunks read here,
// the rows inflated by stb's coder no further than the picture needs and
// unfiltered here, then laid on white and brought to the 16 colours as the
// native module does (aids/pngfit.h); written as the same palette PNGs
// through the aids' deflate. The picture is the same as the native module's;
// the compressed bytes may differ. No gamma chunk is read here: a PNG that
// declares a gamma other than sRGB's may come out a shade apart before the
// nearest colour. What is held at once is the file and its inflated rows,
// both bounded (aids/pngfile.h), never a decoded copy of the picture.
#include "aids/pngfile.h"

#include <array>
#include <cstring>
#include <iterator>

#include "aids/stb/stb.h"
#include "aids/zstream.h"
#include "machine/palette.h"

namespace pngfile {

namespace {

constexpr std::size_t largestfile = std::size_t(16) << 20;  // a PNG file larger than this is not read
constexpr std::size_t slack = 65536;  // room past the rows, so that a stream running on is seen to have filled them

std::uint32_t bigendian(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

void putbig(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    putbig(out, std::uint32_t(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putbig(out, stb::crc32(out.data() + start, out.size() - start));
}

// What the chunks before and among the picture's data say of its colours.
struct colours {
    std::array<std::array<std::uint8_t, 4>, 256> palette{};  // RGBA
    int entries = 0;
    bool keyed = false;                 // tRNS names one grey or one RGB as transparent
    std::array<std::uint16_t, 3> key{};  // in the picture's own samples
};

bool takepalette(const std::uint8_t* data, std::uint32_t n, colours& c)
{
    if (n % 3 != 0 || n / 3 > 256 || n == 0)
        return false;
    c.entries = int(n / 3);
    for (int k = 0; k < c.entries; k++)
        c.palette[std::size_t(k)] = {data[3 * k], data[3 * k + 1], data[3 * k + 2], 255};
    return true;
}

void taketransparency(const std::uint8_t* data, std::uint32_t n, const layout& l, colours& c)
{
    if (l.colourtype == 3) {
        for (std::uint32_t k = 0; k < n && k < 256; k++)
            c.palette[k][3] = data[k];
    } else if ((l.colourtype == 0 && n == 2) || (l.colourtype == 2 && n == 6)) {
        c.keyed = true;
        for (std::uint32_t k = 0; k < n / 2; k++)
            c.key[k] = std::uint16_t(data[2 * k] << 8 | data[2 * k + 1]);
    }
}

// The PNG filters undone on one row in place, prior the row above (zeros for the first).
void unfilter(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t n, std::size_t bpp)
{
    auto left = [&](std::size_t k) { return k >= bpp ? row[k - bpp] : 0; };
    auto up = [&](std::size_t k) { return prior ? prior[k] : 0; };
    auto upleft = [&](std::size_t k) { return prior && k >= bpp ? prior[k - bpp] : 0; };
    for (std::size_t k = 0; k < n; k++) {
        int a = left(k), b = up(k), c = upleft(k);
        switch (filter) {
        case 1: row[k] = std::uint8_t(row[k] + a); break;
        case 2: row[k] = std::uint8_t(row[k] + b); break;
        case 3: row[k] = std::uint8_t(row[k] + (a + b) / 2); break;
        case 4: {
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            row[k] = std::uint8_t(row[k] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
            break;
        }
        default: break;
        }
    }
}

// Sample k of a row, in the picture's own bit depth.
std::uint16_t sample(const std::uint8_t* row, std::size_t k, int depth)
{
    if (depth == 16)
        return std::uint16_t(row[2 * k] << 8 | row[2 * k + 1]);
    if (depth == 8)
        return row[k];
    const std::size_t bit = k * std::size_t(depth);
    return std::uint16_t(row[bit / 8] >> (8 - depth - int(bit % 8)) & ((1 << depth) - 1));
}

// A sample as 8 bits, as libpng scales and expands it.
std::uint8_t eightbit(std::uint16_t v, int depth)
{
    if (depth == 16)
        return std::uint8_t((std::uint32_t(v) * 255 + 32895) >> 16);
    return std::uint8_t(v * 255 / ((1 << depth) - 1));
}

// One unfiltered row of columns pixels as RGBA.
void torgba(const std::uint8_t* row, std::uint32_t columns, const layout& l, const colours& c, std::uint8_t* rgba)
{
    const int n = l.channels();
    for (std::uint32_t x = 0; x < columns; x++, rgba += 4) {
        std::uint16_t s[4] = {};
        for (int k = 0; k < n; k++)
            s[k] = sample(row, std::size_t(x) * std::size_t(n) + std::size_t(k), l.depth);
        switch (l.colourtype) {
        case 3: {
            const auto& entry = s[0] < c.entries ? c.palette[s[0]] : std::array<std::uint8_t, 4>{0, 0, 0, 255};
            std::memcpy(rgba, entry.data(), 4);
            break;
        }
        case 0:
            rgba[0] = rgba[1] = rgba[2] = eightbit(s[0], l.depth);
            rgba[3] = c.keyed && s[0] == c.key[0] ? 0 : 255;
            break;
        case 4:
            rgba[0] = rgba[1] = rgba[2] = eightbit(s[0], l.depth);
            rgba[3] = eightbit(s[1], l.depth);
            break;
        case 2:
            for (int k = 0; k < 3; k++)
                rgba[k] = eightbit(s[k], l.depth);
            rgba[3] = c.keyed && s[0] == c.key[0] && s[1] == c.key[1] && s[2] == c.key[2] ? 0 : 255;
            break;
        default:
            for (int k = 0; k < 4; k++)
                rgba[k] = eightbit(s[k], l.depth);
            break;
        }
    }
}

// The chunks up to the end of the picture's data: its colours taken, and
// the data itself moved together to the front of bytes, over what has been
// read already; how many bytes of data there are, or why there is no picture.
bool chunks(std::vector<std::uint8_t>& bytes, const layout& l, colours& c, std::size_t& data, std::string& detail)
{
    std::size_t at = sizeof signature;
    data = 0;
    bool indata = false;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = bigendian(&bytes[at]);
        const std::uint8_t* type = &bytes[at + 4];
        const std::size_t body = at + 8;
        const bool isdata = std::memcmp(type, "IDAT", 4) == 0;
        if (indata && !isdata)
            break;
        if (length > bytes.size() - body) {
            detail = "it is cut short";
            return false;
        }
        if (isdata) {
            std::memmove(&bytes[data], &bytes[body], length);
            data += length;
            indata = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0 && !takepalette(&bytes[body], length, c)) {
            detail = "its palette is broken";
            return false;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            taketransparency(&bytes[body], length, l, c);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at = body + length + 4;
    }
    if (!indata)
        detail = "it holds no picture data";
    else if (l.colourtype == 3 && c.entries == 0)
        detail = "it has no palette";
    return indata && (l.colourtype != 3 || c.entries > 0);
}

}  // namespace

outcome read(std::FILE* f, picture& p, std::string& detail, loss& lost, sizing s, bounds largest)
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[1 << 16];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) {
        bytes.insert(bytes.end(), block, block + n);
        if (bytes.size() > largestfile) {
            detail = "the file is larger than 16 MB";
            return outcome::toolarge;
        }
    }
    layout l;
    if (outcome first = header(bytes.data(), bytes.size(), l, s, detail, largest); first != outcome::read)
        return first;
    colours c;
    std::size_t data = 0;
    if (!chunks(bytes, l, c, data, detail))
        return outcome::notpng;
    const std::size_t needed = std::size_t(l.rowbytes());
    std::vector<std::uint8_t> raw(needed + slack);
    const std::size_t inflated = stb::inflatesome(bytes.data(), data, raw.data(), raw.size());
    std::vector<std::uint8_t>().swap(bytes);
    if (inflated < needed) {
        detail = "its picture data is cut short";
        return outcome::notpng;
    }
    fitting fit(l.width, l.height, largest);
    const std::size_t bpp = std::max<std::size_t>(1, std::size_t(l.channels() * l.depth / 8));
    std::vector<std::uint8_t> rgba(std::size_t(l.width) * 4);
    std::size_t at = 0;
    for (const adam7::pass& pass : adam7::passes(l.interlaced)) {
        const std::uint32_t columns = pass.columns(l.width), rows = pass.rows(l.height);
        if (columns == 0)
            continue;
        const std::size_t length = (std::size_t(columns) * std::size_t(l.channels()) * std::size_t(l.depth) + 7) / 8;
        const std::uint8_t* prior = nullptr;
        for (std::uint32_t r = 0; r < rows; r++, at += 1 + length) {
            std::uint8_t* row = &raw[at + 1];
            unfilter(raw[at], row, prior, length, bpp);
            torgba(row, columns, l, c, rgba.data());
            fit.take(pass.ystart + r * pass.ystep, rgba.data(), columns, pass.xstart, pass.xstep);
            prior = row;
        }
    }
    fit.finish(p, lost);
    return outcome::read;
}

bool encode(const picture& p, std::vector<std::uint8_t>& out, int bits)
{
    if (p.width <= 0 || p.height <= 0 || p.pixels.size() != std::size_t(p.width) * std::size_t(p.height) ||
        (bits != 4 && bits != 8))
        return false;
    const std::size_t rowbytes = bits == 8 ? std::size_t(p.width) : std::size_t(p.width + 1) / 2;
    std::vector<std::uint8_t> raw;  // each row: filter 0, then the pixels, two a byte at 4 bits with the left one high
    raw.reserve((rowbytes + 1) * std::size_t(p.height));
    for (int y = 0; y < p.height; y++) {
        raw.push_back(0);
        for (std::size_t b = 0; b < rowbytes; b++) {
            if (bits == 8) {
                raw.push_back(p.at(int(b), y) & 15);
                continue;
            }
            int x = int(2 * b);
            std::uint8_t high = p.at(x, y) & 15, low = x + 1 < p.width ? p.at(x + 1, y) & 15 : 0;
            raw.push_back(std::uint8_t(high << 4 | low));
        }
    }
    std::vector<std::uint8_t> packed;
    if (!zstream::deflate(raw.data(), raw.size(), packed))
        return false;
    out.assign(std::begin(signature), std::end(signature));
    std::vector<std::uint8_t> header;
    putbig(header, std::uint32_t(p.width));
    putbig(header, std::uint32_t(p.height));
    header.insert(header.end(), {std::uint8_t(bits), 3, 0, 0, 0});  // bits, palette, deflate, no filter method, no interlace
    chunk(out, "IHDR", header);
    std::vector<std::uint8_t> colours;
    for (const vga::rgb& c : vga::palette)
        colours.insert(colours.end(), {c.r, c.g, c.b});
    chunk(out, "PLTE", colours);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return true;
}

}  // namespace pngfile
