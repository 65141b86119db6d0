// The few calls of zlib that the machine makes (the undo history's
// compress2 and uncompress), for the page, which has no zlib: the same
// zlib streams, made and read by stb's coders.
#pragma once

#include <cstddef>

#include "aids/stb/stb.h"

using uLong = unsigned long;
using uLongf = unsigned long;
using Bytef = unsigned char;

inline constexpr int Z_OK = 0;
inline constexpr int Z_BUF_ERROR = -5;
inline constexpr int Z_DATA_ERROR = -3;
inline constexpr int Z_BEST_SPEED = 1;

inline uLong compressBound(uLong n)  // zlib's own bound
{
    return n + (n >> 12) + (n >> 14) + (n >> 25) + 13;
}

inline int compress2(Bytef* out, uLongf* outsize, const Bytef* in, uLong n, int)
{
    std::vector<std::uint8_t> packed;
    if (!stb::deflate(in, n, packed))
        return Z_BUF_ERROR;
    if (packed.size() > *outsize)
        return Z_BUF_ERROR;
    std::copy(packed.begin(), packed.end(), out);
    *outsize = packed.size();
    return Z_OK;
}

inline int uncompress(Bytef* out, uLongf* outsize, const Bytef* in, uLong n)
{
    long got = stb::inflate(in, n, out, *outsize);
    if (got < 0)
        return Z_DATA_ERROR;
    *outsize = uLongf(got);
    return Z_OK;
}
