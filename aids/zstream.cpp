// Deflate through zlib, at its fastest level: the history deflates a step
// while the user waits for the next press. Each thread keeps one stream of
// each kind and resets it for the next buffer, since making a deflate
// stream takes some 256 KB that the C library would hand back to the
// kernel and take again at every step.
#include "aids/zstream.h"

#include <zlib.h>

namespace zstream {

namespace {

// A thread's streams. They are plain data, whose storage lasts as long as
// the thread, and are ended by `ending` with the thread's other objects; a
// call after that (from an exit handler, as the runner's time-lapse is
// written) finds them not made and makes them again, for the rest of the
// process.
struct stream {
    z_stream z;
    bool made;
};
thread_local stream deflating{}, inflating{};

struct ender {
    ~ender()
    {
        if (deflating.made)
            deflateEnd(&deflating.z);
        if (inflating.made)
            inflateEnd(&inflating.z);
        deflating.made = inflating.made = false;
    }
};
thread_local ender ending;

// The thread's deflate stream ready for new bytes, or null.
z_stream* deflater()
{
    static_cast<void>(&ending);  // so that the thread ends its streams
    if (!deflating.made) {
        deflating.z = {};
        deflating.made = deflateInit(&deflating.z, Z_BEST_SPEED) == Z_OK;
        return deflating.made ? &deflating.z : nullptr;
    }
    return deflateReset(&deflating.z) == Z_OK ? &deflating.z : nullptr;
}

z_stream* inflater()
{
    static_cast<void>(&ending);
    if (!inflating.made) {
        inflating.z = {};
        inflating.made = inflateInit(&inflating.z) == Z_OK;
        return inflating.made ? &inflating.z : nullptr;
    }
    return inflateReset(&inflating.z) == Z_OK ? &inflating.z : nullptr;
}

}  // namespace

bool deflate(const std::uint8_t* data, std::size_t n, std::vector<std::uint8_t>& out)
{
    z_stream* z = deflater();
    if (!z)
        return false;
    out.resize(deflateBound(z, uLong(n)));
    z->next_in = const_cast<Bytef*>(data);
    z->avail_in = uInt(n);
    z->next_out = out.data();
    z->avail_out = uInt(out.size());
    if (::deflate(z, Z_FINISH) != Z_STREAM_END)
        return false;
    out.resize(z->total_out);
    return true;
}

bool inflate(const std::uint8_t* data, std::size_t n, std::uint8_t* out, std::size_t size)
{
    z_stream* z = inflater();
    if (!z)
        return false;
    z->next_in = const_cast<Bytef*>(data);
    z->avail_in = uInt(n);
    z->next_out = out;
    z->avail_out = uInt(size);
    return ::inflate(z, Z_FINISH) == Z_STREAM_END && z->total_out == size;
}

}  // namespace zstream
