// The pixel-dump codec: the header's two numbers, the pixels column by
// column, and the files around them.
#include "aids/dumpcodec.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "machine/regularfile.h"
#include "machine/replace.h"

namespace dumpcodec {

namespace {

constexpr std::size_t longestnumber = 12;                    // digits; a longer number is no size
// Comes to 2 * (1 + 12 + 2) = 30 bytes.
constexpr std::size_t longestheader = 2 * (1 + longestnumber + 2);  // two lines of a sign, the digits and CR LF

void putline(std::vector<std::uint8_t>& out, int n)
{
    for (char c : std::to_string(n))
        out.push_back(std::uint8_t(c));
    out.push_back('\r');
    out.push_back('\n');
}

// A header line at bytes[at]: a number and its line end; at moves past them.
bool getline(const std::uint8_t* bytes, std::size_t n, std::size_t& at, long& v)
{
    const bool negative = at < n && bytes[at] == '-';
    if (negative)
        at++;
    const std::size_t first = at;
    v = 0;
    // Stops after twelve digits. A thirteenth is then met where the line end should be, so the
    // line fails and v cannot grow further.
    while (at < n && at - first < longestnumber && bytes[at] >= '0' && bytes[at] <= '9')
        v = v * 10 + (bytes[at++] - '0');
    if (at == first)
        return false;
    if (negative)
        v = -v;
    if (at < n && bytes[at] == '\r')
        at++;
    return at < n && bytes[at++] == '\n';
}

}  // namespace

std::vector<std::uint8_t> encode(const picture& p)
{
    std::vector<std::uint8_t> dump;
    dump.reserve(std::size_t(p.width) * std::size_t(p.height) + longestheader);
    // The header holds the last column and row, not the counts: a picture 100 wide and 50 high
    // starts with 99 and 49.
    putline(dump, p.width - 1);
    putline(dump, p.height - 1);
    for (int a = 0; a < p.width; a++)
        for (int b = 0; b < p.height; b++)
            dump.push_back(std::uint8_t(p.at(a, b) + firstbyte));
    return dump;
}

reading header(const std::uint8_t* bytes, std::size_t n)
{
    reading r;
    std::size_t at = 0;
    long width = 0, height = 0;
    if (!getline(bytes, n, at, width) || !getline(bytes, n, at, height)) {
        r.what = fault::noheader;
        return r;
    }
    // Undoes the subtraction in encode. A stored -1 gives 0 columns, which passes here and is
    // turned down by decode as a bad size.
    r.columns = width + 1;
    r.rows = height + 1;
    r.end = at;
    return r;
}

reading decode(const std::uint8_t* bytes, std::size_t n, bounds b, picture& p)
{
    reading r = header(bytes, n);
    if (r.what != fault::none)
        return r;
    // Compared while still long, before the narrowing to int and before memory is taken for the
    // pixels, so a huge number in the header does neither harm.
    if (r.columns < 1 || r.rows < 1 || r.columns > b.columns || r.rows > b.rows) {
        r.what = fault::badsize;
        return r;
    }
    // Filled on the side and moved into p at the very end, so p keeps its old picture whenever
    // decoding fails.
    picture read{.width = int(r.columns), .height = int(r.rows), .pixels = {}};
    const std::size_t count = std::size_t(read.width) * std::size_t(read.height);
    std::size_t at = r.end;
    // at never passes n in getline, so the subtraction cannot wrap round.
    if (n - at < count) {
        r.what = fault::cutshort;
        r.pixels = n - at;
        return r;
    }
    read.pixels.resize(count);
    for (int a = 0; a < read.width; a++)
        for (int row = 0; row < read.height; row++) {
            // Each stored byte is the colour plus firstbyte; anything outside 0 to 15 after taking
            // that off ends the decoding, with its column and row noted for the caller.
            const int c = bytes[at++] - firstbyte;
            if (c < 0 || c > 15) {
                r.what = fault::notacolour;
                r.column = a;
                r.row = row;
                return r;
            }
            read.at(a, row) = std::uint8_t(c);
        }
    r.end = at;
    // Bytes behind the last pixel are no fault, merely noted.
    r.more = at < n;
    p = std::move(read);
    return r;
}

int load(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    bytes.resize(limit);
    std::size_t got = 0;
    int error = 0;
    while (got < limit) {
        // Reads at explicit offsets from the start of the file, so the descriptor's own position
        // neither matters nor moves. A short read just leads to another round.
        ssize_t n = ::pread(fd, bytes.data() + got, limit - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        // Zero is the end of the file and leaves error at 0; after a failure the bytes got so far
        // are still handed back with the error.
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    return error;
}

int load(const char* name, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    int fd = -1;
    if (int error = openregular(name, O_RDONLY, fd))
        return error;
    int error = load(fd, limit, bytes);
    ::close(fd);
    return error;
}

std::size_t largest(bounds b)
{
    return longestheader + std::size_t(b.columns) * std::size_t(b.rows);
}

// No more is read than the largest picture the bounds allow and one byte
// after it, so a huge file costs no more than a picture.
reading read(const char* name, bounds b, picture& p)
{
    reading r;
    std::vector<std::uint8_t> bytes;
    // On this path r.what still says none, so callers must look at r.error as well before they
    // trust p.
    if ((r.error = load(name, largest(b) + 1, bytes)) != 0)
        return r;
    return decode(bytes.data(), bytes.size(), b, p);
}

int write(const char* name, const picture& p)
{
    // The whole dump is built in memory before the file is touched.
    const std::vector<std::uint8_t> dump = encode(p);
    return replacewith(name, dump.data(), dump.size());
}

}  // namespace dumpcodec
