// Deflate, inflate and the CRC of PNG chunks on the page, from Debian's stb
// headers (stb.cpp holds their implementations): the page has no zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stb {

bool deflate(const std::uint8_t* data, std::size_t n, std::vector<std::uint8_t>& out);  // a zlib stream
long inflate(const std::uint8_t* data, std::size_t n, std::uint8_t* out, std::size_t room);  // bytes out, -1 if broken or too long
std::uint32_t crc32(const std::uint8_t* data, std::size_t n);

}  // namespace stb
