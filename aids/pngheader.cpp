// What the two PNG modules share (libpng's for the window, the runner and
// the converter, stb's on the page): the look at a PNG's header before it
// is decoded, and a PNG read by its name.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "aids/pngfile.h"
#include "machine/replace.h"

namespace pngfile {

namespace {

std::uint32_t bigendian(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

std::string size(std::uint64_t width, std::uint64_t height)
{
    return std::to_string(width) + " × " + std::to_string(height) + " pixels";
}

// The bit depths each colour type allows.
bool allowed(int colourtype, int depth)
{
    switch (colourtype) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

}  // namespace

int layout::channels() const
{
    switch (colourtype) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

std::uint64_t layout::rowbytes() const
{
    std::uint64_t bytes = 0;
    for (const adam7::pass& p : adam7::passes(interlaced)) {
        std::uint64_t columns = p.columns(width), rows = p.rows(height);
        if (columns > 0)
            bytes += rows * (1 + (columns * std::uint64_t(channels()) * std::uint64_t(depth) + 7) / 8);
    }
    return bytes;
}

// The size is looked at before a decoder is: a PNG too large is told apart
// from one that is broken.
outcome header(const std::uint8_t* head, std::size_t n, layout& l, sizing s, std::string& detail, bounds largest)
{
    if (n < headersize || std::memcmp(head, signature, sizeof signature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        detail = "it does not begin as a PNG file does";
        return outcome::notpng;
    }
    l.width = bigendian(head + 16);
    l.height = bigendian(head + 20);
    l.depth = head[24];
    l.colourtype = head[25];
    l.interlaced = head[28] == 1;
    if (l.width == 0 || l.height == 0 || !allowed(l.colourtype, l.depth) || head[26] != 0 || head[27] != 0 ||
        head[28] > 1) {
        detail = "its header describes no picture";
        return outcome::notpng;
    }
    if (std::uint64_t(l.width) * l.height > mostpixels || l.rowbytes() > mostrowbytes) {
        detail = size(l.width, l.height) + ", more than Tavrin reads";
        return outcome::toolarge;
    }
    if (s == sizing::refuse && (l.width > std::uint32_t(largest.width) || l.height > std::uint32_t(largest.height))) {
        detail = size(l.width, l.height) + ", larger than the " + std::to_string(largest.width) + " × " +
                 std::to_string(largest.height) + (largest == canvassize ? " canvas" : " pixels taken");
        return outcome::toolarge;
    }
    return outcome::read;
}

// Checked before it is read, so a FIFO or a device under a picture's name
// cannot hang or feed the reader.
outcome read(const char* name, picture& p, std::string& detail, loss& lost, sizing s, bounds largest)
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
    outcome result = read(f, p, detail, lost, s, largest);
    std::fclose(f);
    return result;
}

}  // namespace pngfile
