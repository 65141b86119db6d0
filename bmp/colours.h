// The BMP palette index written for each screen colour, shared by the BMP
// module and the template maker.
#pragma once

#include <cstdint>

namespace tavrin {

inline constexpr std::uint8_t bmpindex[16] = {0, 12, 4, 5, 16, 7, 13, 15, 1, 10, 18, 24, 2, 21, 22, 14};

}  // namespace tavrin
