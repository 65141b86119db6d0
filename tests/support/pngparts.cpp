// PNG files from their parts, through zlib.
#include "tests/support/pngparts.h"

#include <zlib.h>

namespace testing_support {

namespace {

// Puts a PNG together in memory: the signature, the header, the caller's extra chunks, one data
// chunk and the end chunk. Every chunk passes through one helper that adds its length and
// checksum, with numbers written high byte first. The parts are not checked against one another,
// so rows that do not fit the header's size still give a file.
void putbig(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const std::string& type, const std::vector<std::uint8_t>& data)
{
    putbig(out, std::uint32_t(data.size()));
    // The checksum covers the type and the data but not the length, so the start is noted after
    // the length is written.
    std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putbig(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The rows and then runon bytes of a fixed random sequence, the rows in a
// block of their own so that what follows cannot reach back into them.
std::vector<std::uint8_t> datastream(const std::vector<std::uint8_t>& rows, std::size_t runon)
{
    z_stream z{};
    deflateInit(&z, 9);
    // The bound is reckoned for a single finishing call; the spare bytes leave room for the flush
    // and the change of level.
    std::vector<std::uint8_t> out(deflateBound(&z, uLong(rows.size() + runon)) + 1024);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    z.next_in = const_cast<Bytef*>(rows.data());
    z.avail_in = uInt(rows.size());
    deflate(&z, runon ? Z_FULL_FLUSH : Z_FINISH);
    if (runon) {
        // Level 0 stores what follows without compressing it, so the extra bytes keep their full
        // size in the file.
        deflateParams(&z, 0, Z_DEFAULT_STRATEGY);
        std::vector<std::uint8_t> more(runon);
        // A fixed seed makes the same file on every run.
        std::uint32_t state = 12345;
        for (auto& b : more)
            b = std::uint8_t((state = state * 1103515245u + 12345u) >> 24);
        z.next_in = more.data();
        z.avail_in = uInt(more.size());
        deflate(&z, Z_FINISH);
    }
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& bytes, int level)
{
    uLongf size = compressBound(uLong(bytes.size()));
    std::vector<std::uint8_t> out(size);
    // The size goes in as the room available and comes back as the length used, which the resize
    // then applies.
    compress2(out.data(), &size, bytes.data(), uLong(bytes.size()), level);
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> ztxt(std::size_t inflated)
{
    // The keyword ends with the first zero; the second names the compression method, deflate.
    std::vector<std::uint8_t> data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    std::vector<std::uint8_t> text = deflated(std::vector<std::uint8_t>(inflated, ' '));
    data.insert(data.end(), text.begin(), text.end());
    return data;
}

std::vector<std::uint8_t> makepng(const pngparts& p)
{
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putbig(header, p.width);
    putbig(header, p.height);
    header.insert(header.end(), {std::uint8_t(p.depth), std::uint8_t(p.colourtype), 0, 0, std::uint8_t(p.interlaced)});
    chunk(out, "IHDR", header);
    for (const auto& [type, data] : p.before)
        chunk(out, type, data);
    chunk(out, "IDAT", datastream(p.rows, p.runon));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace testing_support
