// Whole-canvas pictures in the program's own pixel-dump format, for the aids:
// the recovery picture written safely and read back, and the digest of what
// a file holds that holds the canvas, as Save writes it. A picture may carry
// words of the aids' own behind it, after byte 26: every text stream of the
// program ends there, so File > Open reads the picture alone, and so does
// the converter, which reads no further than the last pixel.
#pragma once

#include <cstdint>
#include <string>

#include "aids/canvascopy.h"

namespace picturefile {

inline constexpr std::uint8_t endmark = 26;          // where a text stream ends
inline constexpr std::size_t longestafter = 16384;  // the most words kept behind a picture

// Temporary file, fsync, rename, the file given bits (machine/replace.h); false if any of it failed.
bool write(const std::string& path, const canvascopy::pixels& p, const std::string& after = "", int bits = -1);
// False unless the file is one whole-canvas picture and, when after is given, nothing
// more but the end mark and at most longestafter bytes, which after then holds.
bool read(const std::string& path, canvascopy::pixels& p, std::string* after = nullptr);
// The content digest (machine/filehooks.h) of the picture file of the
// canvas's top-left columns × rows, as S.Save writes them: the whole canvas's by default.
std::uint64_t digest(const canvascopy::pixels& p, int columns = canvas::columns, int rows = canvas::rows);

}  // namespace picturefile
