// BMP pictures of any common kind (1 to 32 bits a pixel, as other programs
// put them on the desktop clipboard), read through Debian's stb_image and
// brought to the nearest of the 16 colours, transparency laid on white. The
// program's own BMP button is another matter: it takes only its own kind
// (bmp/).
#pragma once

#include <cstddef>
#include <cstdint>

#include "aids/picture.h"
#include "aids/pngfile.h"

namespace bmpread {

// The picture in bytes; false when they are no BMP that can be read, and
// toolarge set when the picture lies beyond the bounds.
bool decode(const std::uint8_t* bytes, std::size_t n, pngfile::bounds largest, picture& p, bool& toolarge);

}  // namespace bmpread
