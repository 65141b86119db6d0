// The converter's files: what is read must be a regular file (a folder, a
// pipe or a device is refused before a byte is read), and what is written is
// made in memory, then replaced whole through the file layer's new temporary
// file beside its target.
#include "convert/fileio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/files.h"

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

std::string writeout(const std::string& name, const std::function<bool(std::FILE*)>& body)
{
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* memory = ::open_memstream(&bytes, &size);
    if (!memory)
        return writefailure(name, errno);
    bool made = body(memory);
    made = std::fclose(memory) == 0 && made;
    std::unique_ptr<char, decltype(&std::free)> owned(bytes, &std::free);
    if (!made)
        return writefailure(name, ENOMEM);

    int error = replacewith(name.c_str(), bytes, size);
    return error == 0 ? "" : writefailure(name, error);
}

}  // namespace convert
