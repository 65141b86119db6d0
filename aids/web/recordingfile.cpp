// A recorded session's text on the page, plain both ways: the page
// compresses the recordings it downloads and inflates those it is given
// before the program reads them.
#include "aids/recordingfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "machine/regularfile.h"
#include "machine/replace.h"

namespace recordingfile {

namespace {

std::FILE* file(void* stream)
{
    return static_cast<std::FILE*>(stream);
}

// Gives a stream the caller must close, or null with the error filled in.
std::FILE* opened(const std::string& path, int flags, const char* mode, const char* doing, std::string& error)
{
    int fd = -1;
    if (int problem = openregular(path.c_str(), flags, fd)) {
        error = std::string("cannot ") + doing + " the recording '" + path + "': " + failurereason(problem);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, mode);
    // A failed fdopen leaves the descriptor open, so it has to be closed here or it would leak.
    if (!f) {
        ::close(fd);
        error = std::string("cannot ") + doing + " the recording '" + path + "'";
    }
    return f;
}

}  // namespace

bool writer::open(const std::string& path, std::string& error)
{
    // Ends any earlier stream first, since the assignment below would lose its handle.
    close();
    stream = opened(path, O_WRONLY | O_CREAT | O_TRUNC, "wb", "write", error);
    // Cleared even when opening failed: write still refuses for want of a stream, but close then
    // returns true.
    failed = false;
    return stream != nullptr;
}

bool writer::write(std::string_view text)
{
    if (!stream || failed)
        return false;
    // A short write sticks: later writes are refused until the next open. Empty text succeeds, as
    // 0 equals 0.
    failed = std::fwrite(text.data(), 1, text.size(), file(stream)) != text.size();
    return !failed;
}

bool writer::flush()
{
    if (stream && !failed)
        failed = std::fflush(file(stream)) != 0;
    return stream && !failed;
}

bool writer::close()
{
    // A repeated close gives the first one's result again.
    if (!stream)
        return !failed;
    // fclose stands before the || so that it runs even after a failed write.
    failed = std::fclose(file(stream)) != 0 || failed;
    stream = nullptr;
    return !failed;
}

bool reader::open(const std::string& path, std::string& error)
{
    close();
    stream = opened(path, O_RDONLY, "rb", "read", error);
    return stream != nullptr;
}

long reader::read(char* to, std::size_t n)
{
    // Without a stream the count is 0, the same as at the end of the file.
    return stream ? long(std::fread(to, 1, n, file(stream))) : 0;
}

void reader::close()
{
    if (stream)
        std::fclose(file(stream));
    stream = nullptr;
}

bool compressed(const std::string&)
{
    return false;
}

}  // namespace recordingfile
