// The converter's files: what is read must be a regular file (a folder, a
// pipe or a device is refused before a byte is read), and what is written,
// made in memory, replaces its target whole through the file layer's new
// temporary file beside it.
#include "convert/fileio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "machine/replace.h"

namespace convert {

namespace {

std::string writefailure(const std::string& name, int error)
{
    return "cannot write " + name + ": " + failurereason(error);
}

}  // namespace

std::string readfailure(const std::string& name, int error)
{
    return "cannot read " + name + ": " + failurereason(error);
}

std::string openinput(const std::string& name, std::FILE*& f)
{
    int fd = -1;
    if (int error = openregular(name.c_str(), O_RDONLY, fd))
        return readfailure(name, error);
    if (!(f = ::fdopen(fd, "rb"))) {
        int error = errno;
        ::close(fd);
        return readfailure(name, error);
    }
    return "";
}

std::string writeout(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    int error = replacewith(name.c_str(), bytes.data(), bytes.size());
    return error == 0 ? "" : writefailure(name, error);
}

}  // namespace convert
