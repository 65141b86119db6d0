// The implementations of Debian's stb image headers for the page, which has
// neither libpng nor zlib, and on them the aids' zlib streams (aids/zstream.h)
// and the CRC of PNG chunks (aids/stb/stb.h): the same zlib streams as
// zlib's, made and read by stb's coders.
#include "aids/zstream.h"
#include "aids/stb/stb.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 65536
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {
constexpr int level = 8;  // stb's own default for PNG files
}

namespace zstream {

bool deflate(const std::uint8_t* data, std::size_t n, std::vector<std::uint8_t>& out)
{
    int size = 0;
    unsigned char* packed = stbi_zlib_compress(const_cast<unsigned char*>(data), int(n), &size, level);
    if (!packed)
        return false;
    out.assign(packed, packed + size);
    STBIW_FREE(packed);
    return true;
}

bool inflate(const std::uint8_t* data, std::size_t n, std::uint8_t* out, std::size_t size)
{
    const int got = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out), int(size), reinterpret_cast<const char*>(data),
                                            int(n));
    return got >= 0 && std::size_t(got) == size;
}

}  // namespace zstream

namespace stb {

std::uint32_t crc32(const std::uint8_t* data, std::size_t n)
{
    return stbiw__crc32(const_cast<unsigned char*>(data), int(n));
}

// stb's coder stops where the output would pass its end, with what it gave
// up to there, whether the stream ended, broke or ran on.
std::size_t inflatesome(const std::uint8_t* data, std::size_t n, std::uint8_t* out, std::size_t size)
{
    stbi__zbuf z;
    z.zbuffer = const_cast<stbi_uc*>(data);
    z.zbuffer_end = z.zbuffer + n;
    stbi__do_zlib(&z, reinterpret_cast<char*>(out), int(size), 0, 1);
    return std::size_t(z.zout - z.zout_start);
}

}  // namespace stb
