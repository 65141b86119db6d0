// Deflate through zlib, at its fastest level: the history deflates a step
// while the user waits for the next press.
#include "aids/zstream.h"

#include <zlib.h>

namespace zstream {

bool deflate(const std::uint8_t* data, std::size_t n, std::vector<std::uint8_t>& out)
{
    uLongf size = compressBound(uLong(n));
    out.resize(size);
    if (compress2(out.data(), &size, data, uLong(n), Z_BEST_SPEED) != Z_OK)
        return false;
    out.resize(size);
    return true;
}

bool inflate(const std::uint8_t* data, std::size_t n, std::uint8_t* out, std::size_t size)
{
    uLongf got = uLongf(size);
    return uncompress(out, &got, data, uLong(n)) == Z_OK && got == size;
}

}  // namespace zstream
