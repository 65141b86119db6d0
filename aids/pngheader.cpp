// What the two PNG modules share (libpng's for the window, the runner and
// the converter, stb's on the page): the look at a PNG's header before it
// is decoded, and a PNG read by its name.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "machine/replace.h"
#include "aids/pngfile.h"

namespace pngfile {

namespace {

std::uint32_t bigendian(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

}  // namespace

// The size is looked at before a decoder is: a PNG too large for the canvas
// is told apart from one that is broken.
outcome header(const std::uint8_t* head, std::size_t n, std::uint32_t& width, std::uint32_t& height, std::string& detail,
               bounds largest)
{
    if (n < headersize || std::memcmp(head, signature, sizeof signature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        detail = "it does not begin as a PNG file does";
        return outcome::notpng;
    }
    width = bigendian(head + 16);
    height = bigendian(head + 20);
    if (width > std::uint32_t(largest.width) || height > std::uint32_t(largest.height)) {
        detail = std::to_string(width) + " × " + std::to_string(height) + " pixels, larger than the " +
                 std::to_string(largest.width) + " × " + std::to_string(largest.height) +
                 (largest == canvassize ? " canvas" : " pixels taken");
        return outcome::toolarge;
    }
    return outcome::read;
}

// Checked before it is read, so a FIFO or a device under a picture's name
// cannot hang or feed the reader.
outcome read(const char* name, picture& p, std::string& detail, bounds largest)
{
    int d = -1;
    int error = openregular(name, O_RDONLY, d);
    std::FILE* f = error == 0 ? ::fdopen(d, "rb") : nullptr;
    if (!f) {
        detail = failurereason(error != 0 ? error : errno);
        if (d >= 0)
            ::close(d);
        return outcome::cannotopen;
    }
    outcome result = read(f, p, detail, largest);
    std::fclose(f);
    return result;
}

}  // namespace pngfile
