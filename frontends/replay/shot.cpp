// Screen shots: the screen as an 8-bit palette PNG whose palette is the 16
// standard colours in order, so a pixel's index is its colour number, made
// by the aids' one PNG writer. The pointer is an overlay of the window front
// end and never appears here. A shot goes only to a regular file or a new
// one: a FIFO or a device under its name is refused at once, never waited on.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "aids/pngfile.h"
#include "frontends/replay/replay.h"
#include "machine/graphics.h"
#include "machine/regularfile.h"

namespace replay {

int writeshot(const char* path)
{
    const std::uint8_t* first = &vga::screen[0][0];
    const picture screen{.width = vga::width, .height = vga::height, .pixels = {first, first + vga::width * vga::height}};
    std::vector<std::uint8_t> png;
    if (!pngfile::encode(screen, png, 8))
        return ENOMEM;
    int fd = -1;
    if (int error = openregular(path, O_WRONLY | O_CREAT | O_TRUNC, fd))
        return error;
    int error = 0;
    for (std::size_t done = 0; done < png.size() && error == 0;) {
        ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n > 0)
            done += std::size_t(n);
        else if (n == 0 || errno != EINTR)
            error = n == 0 ? EIO : errno;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

}  // namespace replay
