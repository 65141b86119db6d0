// Whole-canvas pictures through the aids' pixel-dump codec.
#include "aids/picturefile.h"

#include <algorithm>

#include "aids/dumpcodec.h"
#include "machine/filehooks.h"
#include "machine/replace.h"

namespace picturefile {

namespace {

constexpr dumpcodec::bounds whole{canvas::columns, canvas::rows};

picture of(const canvascopy::pixels& p)
{
    return {.width = canvas::columns, .height = canvas::rows, .pixels = {p.begin(), p.end()}};
}

}  // namespace

// Keep after within longestafter bytes: the length is not checked here, and read refuses a file
// with more.
bool write(const std::string& path, const canvascopy::pixels& p, const std::string& after, int bits)
{
    std::vector<std::uint8_t> bytes = dumpcodec::encode(of(p));
    if (!after.empty()) {
        bytes.push_back(endmark);
        bytes.insert(bytes.end(), after.begin(), after.end());
    }
    return replacewith(path.c_str(), bytes.data(), bytes.size(), bits) == 0;
}

bool read(const std::string& path, canvascopy::pixels& p, std::string* after)
{
    std::vector<std::uint8_t> bytes;
    // The last + 1 lets an overlong file show itself: behind a picture of the largest size, 16386
    // bytes can then be loaded, and 16385 words exceed longestafter.
    if (dumpcodec::load(path.c_str(), dumpcodec::largest(whole) + 1 + longestafter + 1, bytes) != 0)
        return false;
    picture read;
    const dumpcodec::reading r = dumpcodec::decode(bytes.data(), bytes.size(), whole, read);
    // The bounds only stop larger pictures, so smaller ones are turned away here.
    if (r.what != dumpcodec::fault::none || read.width != canvas::columns || read.height != canvas::rows)
        return false;
    const std::size_t behind = bytes.size() - r.end;
    if (behind > 0 && (!after || bytes[r.end] != endmark || behind - 1 > longestafter))
        return false;
    // No words and a lone end mark both leave after empty. Neither after nor p is touched before
    // every check has passed.
    if (after)
        after->assign(behind > 0 ? bytes.begin() + long(r.end) + 1 : bytes.end(), bytes.end());
    std::copy(read.pixels.begin(), read.pixels.end(), p.begin());
    return true;
}

std::uint64_t digest(const canvascopy::pixels& p, int columns, int rows)
{
    picture part{.width = columns, .height = rows, .pixels = std::vector<std::uint8_t>(std::size_t(columns) * rows)};
    // Rows lie canvas::columns apart in p but columns apart in part: with columns 100, row 2 lands
    // at 200. The part must lie within the canvas.
    for (int y = 0; y < rows; y++)
        std::copy_n(p.begin() + std::ptrdiff_t(y) * canvas::columns, columns, part.pixels.begin() + std::ptrdiff_t(y) * columns);
    const std::vector<std::uint8_t> dump = dumpcodec::encode(part);
    filehooks::contentdigest d;
    d.add(dump.data(), dump.size());
    return d.value();
}

}  // namespace picturefile
