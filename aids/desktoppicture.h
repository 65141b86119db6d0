// What another program puts on the desktop clipboard, as a picture of the
// 16 colours: a PNG, a BMP, or a list of files (text/uri-list) that names a
// single local picture file, a PNG or one in the program's own format.
// Colours go to the nearest of the 16, as the converter maps them, and
// transparency is laid on white. Anything larger than a desktop picture is
// allowed to be is refused as such; anything that is no picture is none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "aids/picture.h"

namespace desktoppicture {

inline constexpr std::size_t largestbytes = std::size_t(16) << 20;  // the most another program may hand over
inline constexpr int largestside = 4096;                            // pixels a side

enum class kind { png, bmp, files };
enum class result {
    picture,  // p holds it
    none,     // no picture: a list of several files, of no picture file, a file that is gone
    broken,   // meant as a picture, but broken or too large
};

result decode(kind k, const std::vector<std::uint8_t>& bytes, picture& p);

// ---- For the decoder and its tests ----
bool localfile(const std::vector<std::uint8_t>& urilist, std::string& path);  // the one local file a list names

}  // namespace desktoppicture
