// The CRC of PNG chunks on the page, from Debian's stb headers (stb.cpp
// holds their implementations).
#pragma once

#include <cstddef>
#include <cstdint>

namespace stb {

std::uint32_t crc32(const std::uint8_t* data, std::size_t n);

}  // namespace stb
