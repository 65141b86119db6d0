// The CRC of PNG chunks and the inflating of a PNG's picture data on the
// page, from Debian's stb headers (stb.cpp holds their implementations).
#pragma once

#include <cstddef>
#include <cstdint>

namespace stb {

std::uint32_t crc32(const std::uint8_t* data, std::size_t n);
// A zlib stream inflated into out until it ends, breaks or fills out: how
// many bytes it gave. A stream that runs on past size gives more than
// size - 65536 bytes, whatever follows.
std::size_t inflatesome(const std::uint8_t* data, std::size_t n, std::uint8_t* out, std::size_t size);

}  // namespace stb
