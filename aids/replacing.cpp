// The look at the file a save would replace: read as the program would read
// it, a PNG through the PNG module and any other name as a pixel dump, and
// held exactly or not.
#include "aids/replacing.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "aids/dumpcodec.h"
#include "aids/pngfile.h"
#include "aids/pngnames.h"
#include "aids/seam.h"
#include "machine/keyboard.h"

namespace replacing {

namespace {

bool rests = false;             // the program has rested in its main loop: it runs
unsigned long keysatrest = 0;  // the keys read when it last rested
std::string said;              // the last refusal, kept while the program shows it

// Why the file open as fd is not one the program holds exactly, "" when it is.
std::string lack(const char* name, int fd)
{
    if (pngnames::ispng(name)) {
        picture p;
        std::string detail;
        pngfile::loss lost = pngfile::loss::none;
        const int own = ::dup(fd);
        std::FILE* f = own >= 0 ? ::fdopen(own, "rb") : nullptr;
        if (!f) {
            if (own >= 0)
                ::close(own);
            return "cannot be read";
        }
        const pngfile::outcome o = pngfile::read(f, p, detail, lost, pngfile::sizing::fit);
        std::fclose(f);
        switch (o) {
        case pngfile::outcome::read: break;
        case pngfile::outcome::toolarge: return "is larger than the canvas";
        case pngfile::outcome::cannotopen: return "cannot be read";
        case pngfile::outcome::notpng: return "is not a picture";
        }
        switch (lost) {
        case pngfile::loss::none: return "";
        case pngfile::loss::colours: return "has more colours";
        case pngfile::loss::transparency: return "has transparency";
        case pngfile::loss::size: return "is larger than the canvas";
        }
    }
    const dumpcodec::bounds canvasbounds{canvas::columns, canvas::rows};
    std::vector<std::uint8_t> bytes;
    if (dumpcodec::load(fd, dumpcodec::largest(canvasbounds) + 1, bytes) != 0)
        return "cannot be read";
    picture p;
    const dumpcodec::reading r = dumpcodec::decode(bytes.data(), bytes.size(), canvasbounds, p);
    switch (r.what) {
    case dumpcodec::fault::none: return "";
    case dumpcodec::fault::noheader: return "is not a picture";
    case dumpcodec::fault::badsize: return r.columns < 1 || r.rows < 1 ? "is not a picture" : "is larger than the canvas";
    case dumpcodec::fault::cutshort:
    case dumpcodec::fault::notacolour: return "is not a whole picture";
    }
    return "";
}

}  // namespace

void rested()
{
    rests = true;
    keysatrest = keyboard::keysread();
}

// Before the program's main loop runs nothing is saved from its File menu.
const char* refusal(const char* name, int fd)
{
    if (!rests || keyboard::keysread() != keysatrest)
        return nullptr;
    const std::string why = lack(name, fd);
    if (why.empty())
        return nullptr;
    said = std::string(name) + " " + why + ": use Save As";
    return said.c_str();
}

}  // namespace replacing
