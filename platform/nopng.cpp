// The PNG module where the machine is built without libpng (the page): no
// PNG can be read or written, so a PNG name is "not a picture" to Open and
// a save under one fails as any failed save does.
#include "platform/pngfile.h"

namespace pngfile {

outcome read(const char*, picture&, std::string& detail)
{
    detail = "PNG pictures are not read here";
    return outcome::notpng;
}

outcome read(std::FILE*, picture&, std::string& detail)
{
    detail = "PNG pictures are not read here";
    return outcome::notpng;
}

bool encode(const picture&, std::vector<std::uint8_t>&)
{
    return false;
}

}  // namespace pngfile
