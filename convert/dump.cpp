// The program's pixel-dump pictures through the aids' codec (aids/dumpcodec.h),
// at most one canvas, as the program saves them; what follows the pixels is
// not read as part of the picture.
#include "aids/dumpcodec.h"
#include "convert/fileio.h"
#include "convert/picture.h"

namespace convert {

std::string readdump(const std::string& name, picture& p)
{
    const dumpcodec::reading r = dumpcodec::read(name.c_str(), {canvaswidth, canvasheight}, p);
    if (r.error != 0)
        return readfailure(name, r.error);
    const std::string size = std::to_string(r.columns) + " × " + std::to_string(r.rows);
    switch (r.what) {
    case dumpcodec::fault::none: return "";
    case dumpcodec::fault::noheader:
        return name + " is not a Tavrin picture: its first two lines are not the picture's size";
    case dumpcodec::fault::badsize:
        return name + " is not a Tavrin picture: it announces a size of " + size + " pixels, larger than the " +
               std::to_string(canvaswidth) + " × " + std::to_string(canvasheight) + " canvas";
    case dumpcodec::fault::cutshort:
        return name + " is cut short: it holds " + std::to_string(r.pixels) + " of its " +
               std::to_string(r.columns * r.rows) + " pixels";
    case dumpcodec::fault::notacolour:
        return name + " holds a byte that is no colour at column " + std::to_string(r.column) + ", row " +
               std::to_string(r.row);
    }
    return "";
}

std::string writedump(const std::string& name, const picture& p)
{
    return writeout(name, dumpcodec::encode(p));
}

}  // namespace convert
