// Screen shots: the screen as an 8-bit palette PNG whose palette is the 16
// standard colours in order, so a pixel's index is its colour number, made
// by the aids' one PNG writer. The pointer is an overlay of the window front
// end and never appears here.
#include <cerrno>
#include <cstdio>
#include <vector>

#include "aids/pngfile.h"
#include "frontends/replay/replay.h"
#include "machine/graphics.h"

namespace replay {

bool writeshot(const char* path)
{
    const std::uint8_t* first = &vga::screen[0][0];
    const picture screen{.width = vga::width, .height = vga::height, .pixels = {first, first + vga::width * vga::height}};
    std::vector<std::uint8_t> png;
    if (!pngfile::encode(screen, png, 8)) {
        errno = ENOMEM;
        return false;
    }
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    errno = 0;
    bool ok = std::fwrite(png.data(), 1, png.size(), out) == png.size();
    int error = errno;
    bool closed = std::fclose(out) == 0;
    if (!ok)
        errno = error != 0 ? error : EIO;
    return ok && closed;
}

}  // namespace replay
