// The pixel dump of a PNG and the PNG of a pixel dump, through the aids'
// two codecs.
#include "aids/pngnames.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "aids/dumpcodec.h"
#include "aids/opening.h"
#include "aids/pngfile.h"
#include "machine/filenames.h"
#include "machine/video.h"

namespace pngnames {

bool ispng(const char* name)
{
    return hasending(name, ".png");
}

// Read through a stream of its own on a copy of the descriptor, which the
// file layer closes as ever.
const char* todump(const char* name, int fd, std::vector<std::uint8_t>& dump)
{
    int d = ::dup(fd);
    std::FILE* f = d >= 0 ? ::fdopen(d, "rb") : nullptr;
    if (!f) {
        if (d >= 0)
            ::close(d);
        return "not a picture";
    }
    picture p;
    std::string detail;
    pngfile::loss lost = pngfile::loss::none;
    const pngfile::outcome result = pngfile::read(f, p, detail, lost, pngfile::sizing::fit);
    std::fclose(f);
    switch (result) {
    case pngfile::outcome::read: break;
    case pngfile::outcome::toolarge: return "picture too large";
    case pngfile::outcome::cannotopen:
    case pngfile::outcome::notpng: return "not a picture";
    }
    dump = dumpcodec::encode(p);
    if (lost == pngfile::loss::size)
        opening::tell(std::string(name) + " was scaled down to fit the canvas");
    return nullptr;
}

// The program writes rectangles of its screen, and nothing after them.
bool topng(const std::vector<std::uint8_t>& dump, std::vector<std::uint8_t>& png)
{
    picture p;
    const dumpcodec::reading r = dumpcodec::decode(dump.data(), dump.size(), {vga::width, vga::height}, p);
    return r.what == dumpcodec::fault::none && !r.more && pngfile::encode(p, png);
}

}  // namespace pngnames
