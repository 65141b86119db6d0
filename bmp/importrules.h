// What the BMP button takes, shared by its import and the converter's BMP
// made for it: the rule for the rows, read from the lowest byte of the
// file-size field, and the largest picture.
#pragma once

#include <cstdint>

namespace tavrin {

inline constexpr std::uint8_t unpaddedrows = 70;  // size byte: each row exactly the width
inline constexpr std::uint8_t longerrows = 250;   // size byte: each row two bytes longer, one more column drawn
inline constexpr int bmpwidest = 600, bmphighest = 400;

}  // namespace tavrin
