// PNG pictures for the converter, through the aids' PNG module: read
// from any kind of PNG to the nearest of the 16 colours, written as 4-bit
// palette PNGs (colour n stays index n).
#include <cstdio>

#include "convert/fileio.h"
#include "convert/picture.h"
#include "aids/pngfile.h"

namespace convert {

std::string readpng(const std::string& name, picture& p)
{
    std::FILE* f = nullptr;
    std::string problem = openinput(name, f);
    if (!problem.empty())
        return problem;
    std::string detail;
    pngfile::loss lost;
    pngfile::outcome result = pngfile::read(f, p, detail, lost);
    std::fclose(f);
    switch (result) {
    case pngfile::outcome::read: return "";
    case pngfile::outcome::toolarge: return name + " is " + detail + "; it was not converted";
    case pngfile::outcome::cannotopen:
    case pngfile::outcome::notpng: break;
    }
    return name + " is not a PNG picture that can be read (" + detail + ")";
}

std::string writepng(const std::string& name, const picture& p)
{
    std::vector<std::uint8_t> bytes;
    if (!pngfile::encode(p, bytes))
        return "cannot write " + name + ": the picture is empty";
    return writeout(name, bytes);
}

}  // namespace convert
