// What another program hands over on the desktop clipboard, whatever its
// bytes: the first byte says of which kind they are (a PNG, a BMP, a list
// of files), the rest are the bytes. A picture read lies within the size
// the desktop clipboard takes, with one of the 16 colours at each place.
#include <algorithm>

#include "aids/desktoppicture.h"
#include "tests/fuzz/checks.h"
#include "tests/fuzz/harness.h"

namespace fuzz {

int desktoppicture(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto what = desktoppicture::kind(data[0] % 3);
    const std::vector<std::uint8_t> handed(data + 1, data + size);
    picture p;
    if (desktoppicture::decode(what, handed, p) != desktoppicture::result::picture)
        return 0;
    require(p.width > 0 && p.height > 0 && p.width <= desktoppicture::largestside &&
                p.height <= desktoppicture::largestside,
            "a picture from the desktop clipboard is of a size it may not have");
    require(p.pixels.size() == std::size_t(p.width) * std::size_t(p.height), "a picture's pixels do not fill it");
    require(std::all_of(p.pixels.begin(), p.pixels.end(), [](std::uint8_t c) { return c < 16; }),
            "a picture from the desktop clipboard holds a colour beyond the 16");
    return 0;
}

}  // namespace fuzz
