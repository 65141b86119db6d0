// PNG files made chunk by chunk, for the files no ordinary writer makes:
// the rows deflated into the picture data with more bytes deflated after
// them in the same stream, ancillary chunks before the data, interlaced rows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct pngparts {
    std::uint32_t width = 1, height = 1;
    int depth = 8, colourtype = 0;          // the header's bit depth and colour type
    bool interlaced = false;
    std::vector<std::uint8_t> rows;         // as inflated: each row's filter byte, then its samples, pass after pass
    std::size_t runon = 0;                  // bytes that follow the rows in the data stream, stored as they are
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> before;  // chunks between the header and the data
};

std::vector<std::uint8_t> makepng(const pngparts& p);
std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& bytes, int level = 9);  // a zlib stream
std::vector<std::uint8_t> ztxt(std::size_t inflated);  // a zTXt chunk's data: a comment of that many spaces, deflated

}  // namespace testing_support
