// A recorded session's text through zlib's gzip streams: written at its
// default level, each flush a full one, read plain or compressed alike,
// a stream cut short read to where it was cut.
#include "aids/recordingfile.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include "machine/regularfile.h"
#include "machine/replace.h"

namespace recordingfile {

namespace {

gzFile gz(void* stream)
{
    return static_cast<gzFile>(stream);
}

}  // namespace

bool writer::open(const std::string& path, std::string& error)
{
    // A stream still open from an earlier call is finished first, and its result is not reported
    // here.
    close();
    int fd = -1;
    if (int problem = openregular(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, fd)) {
        error = "cannot write the recording '" + path + "': " + failurereason(problem);
        return false;
    }
    // Once gzdopen succeeds the stream owns fd, and gzclose closes it; only when it fails must fd
    // be closed by hand.
    stream = gzdopen(fd, "wb");
    if (!stream) {
        ::close(fd);
        error = "cannot write the recording '" + path + "': out of memory";
        return false;
    }
    failed = false;
    return true;
}

bool writer::write(std::string_view text)
{
    if (!stream || failed)
        return false;
    while (!text.empty() && !failed) {
        // At most 1 MiB goes to zlib at a time, so the length fits both its unsigned argument and
        // its int result, which is 0 on an error. Empty text writes nothing and succeeds.
        const unsigned part = unsigned(std::min<std::size_t>(text.size(), 1u << 20));
        failed = gzwrite(gz(stream), text.data(), part) != int(part);
        text.remove_prefix(part);
    }
    return !failed;
}

bool writer::flush()
{
    // A sync flush brings the pending output to a byte boundary and into the file without ending
    // the stream, so writing can go on.
    if (stream && !failed)
        failed = gzflush(gz(stream), Z_SYNC_FLUSH) != Z_OK;
    return stream && !failed;
}

bool writer::close()
{
    if (!stream)
        return !failed;
    // gzclose stands first so that it runs even after an earlier failure; the other way round, ||
    // would skip it and leak the stream.
    failed = gzclose(gz(stream)) != Z_OK || failed;
    stream = nullptr;
    return !failed;
}

bool reader::open(const std::string& path, std::string& error)
{
    close();
    int fd = -1;
    if (int problem = openregular(path.c_str(), O_RDONLY, fd)) {
        error = "cannot read the recording '" + path + "': " + failurereason(problem);
        return false;
    }
    stream = gzdopen(fd, "rb");
    if (!stream) {
        ::close(fd);
        error = "cannot read the recording '" + path + "': out of memory";
        return false;
    }
    return true;
}

// May give fewer than n bytes, as one call asks for at most 1 MiB; callers go on until 0.
long reader::read(char* to, std::size_t n)
{
    if (!stream)
        return 0;
    int k = gzread(gz(stream), to, unsigned(std::min<std::size_t>(n, 1u << 20)));
    return k > 0 ? k : 0;  // an error is where a stream was cut: its end
}

void reader::close()
{
    if (stream)
        gzclose(gz(stream));
    stream = nullptr;
}

bool compressed(const std::string& path)
{
    int fd = -1;
    if (openregular(path.c_str(), O_RDONLY, fd) != 0)
        return false;
    // A file shorter than two bytes, or one that cannot be opened, counts as not compressed.
    unsigned char magic[2] = {0, 0};
    bool gzip = ::read(fd, magic, 2) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
    ::close(fd);
    return gzip;
}

}  // namespace recordingfile
