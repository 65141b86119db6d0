// Deflate through zlib, at its fastest level: the history deflates a step
// while the user waits for the next press. Each thread keeps one stream of
// each kind and resets it for the next buffer, since making a deflate
// stream takes some 256 KB that the C library would hand back to the
// kernel and take again at every step.
#include "aids/zstream.h"

#include <zlib.h>

namespace zstream {

namespace {

// A zlib stream made at its first use and ended with its thread; ready
// false when it could not be made.
struct deflater {
    z_stream z{};
    bool ready = deflateInit(&z, Z_BEST_SPEED) == Z_OK;
    ~deflater()
    {
        if (ready)
            deflateEnd(&z);
    }
};

struct inflater {
    z_stream z{};
    bool ready = inflateInit(&z) == Z_OK;
    ~inflater()
    {
        if (ready)
            inflateEnd(&z);
    }
};

}  // namespace

bool deflate(const std::uint8_t* data, std::size_t n, std::vector<std::uint8_t>& out)
{
    thread_local deflater d;
    if (!d.ready || deflateReset(&d.z) != Z_OK)
        return false;
    out.resize(deflateBound(&d.z, uLong(n)));
    d.z.next_in = const_cast<Bytef*>(data);
    d.z.avail_in = uInt(n);
    d.z.next_out = out.data();
    d.z.avail_out = uInt(out.size());
    if (::deflate(&d.z, Z_FINISH) != Z_STREAM_END)
        return false;
    out.resize(d.z.total_out);
    return true;
}

bool inflate(const std::uint8_t* data, std::size_t n, std::uint8_t* out, std::size_t size)
{
    thread_local inflater f;
    if (!f.ready || inflateReset(&f.z) != Z_OK)
        return false;
    f.z.next_in = const_cast<Bytef*>(data);
    f.z.avail_in = uInt(n);
    f.z.next_out = out;
    f.z.avail_out = uInt(size);
    return ::inflate(&f.z, Z_FINISH) == Z_STREAM_END && f.z.total_out == size;
}

}  // namespace zstream
