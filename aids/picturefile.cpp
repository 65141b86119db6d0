// Whole-canvas pictures through the aids' pixel-dump codec.
#include "aids/picturefile.h"

#include <algorithm>

#include "aids/dumpcodec.h"
#include "machine/filehooks.h"

namespace picturefile {

namespace {

picture of(const canvascopy::pixels& p)
{
    return {.width = canvas::columns, .height = canvas::rows, .pixels = {p.begin(), p.end()}};
}

}  // namespace

bool write(const std::string& path, const canvascopy::pixels& p)
{
    return dumpcodec::write(path.c_str(), of(p)) == 0;
}

bool read(const std::string& path, canvascopy::pixels& p)
{
    picture whole;
    const dumpcodec::reading r = dumpcodec::read(path.c_str(), {canvas::columns, canvas::rows}, whole);
    if (r.error != 0 || r.what != dumpcodec::fault::none || r.more || whole.width != canvas::columns ||
        whole.height != canvas::rows)
        return false;
    std::copy(whole.pixels.begin(), whole.pixels.end(), p.begin());
    return true;
}

std::uint64_t digest(const canvascopy::pixels& p)
{
    const std::vector<std::uint8_t> dump = dumpcodec::encode(of(p));
    filehooks::contentdigest d;
    d.add(dump.data(), dump.size());
    return d.value();
}

}  // namespace picturefile
