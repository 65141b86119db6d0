// The converter's files: what is read must be a regular file (a folder, a
// pipe or a device is refused before a byte is read), and what is written is
// made in memory, then replaced whole through the file layer's new temporary
// file beside its target.
#include "convert/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    return "cannot read " + name + ": " + std::strerror(error);
}

// Opened without waiting, so that a pipe with no writer cannot hang the
// converter before it is seen to be a pipe.
std::string openinput(const std::string& name, std::FILE*& f)
{
    int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return readfailure(name, errno);
    struct stat st;
    std::string problem;
    if (::fstat(fd, &st) != 0)
        problem = readfailure(name, errno);
    else if (S_ISDIR(st.st_mode))
        problem = readfailure(name, EISDIR);
    else if (!S_ISREG(st.st_mode))
        problem = "cannot read " + name + ": it is not a regular file";
    else if (::fcntl(fd, F_SETFL, 0) != 0 || !(f = ::fdopen(fd, "rb")))
        problem = readfailure(name, errno);
    if (!problem.empty())
        ::close(fd);
    return problem;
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
