// Bytes deflated and inflated as zlib streams, for the undo history and the
// page's PNG writer: zlib natively (zstream.cpp), Debian's stb coders on the
// page (stb/stb.cpp), one of the two chosen by aids/CMakeLists.txt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zstream {

bool deflate(const std::uint8_t* data, std::size_t n, std::vector<std::uint8_t>& out);        // a zlib stream of the bytes; false if none could be made
bool inflate(const std::uint8_t* data, std::size_t n, std::uint8_t* out, std::size_t size);  // exactly size bytes out of the stream, or false

}  // namespace zstream
