// The converter's files: what is read must be a regular file (a folder, a
// pipe or a device is refused before a byte is read), and what is written is
// made in memory, then written to a new temporary file beside its target,
// made durable and renamed over it.
#include "convert/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace convert {

namespace {

std::string writefailure(const std::string& name, int error)
{
    return "cannot write " + name + ": " + std::strerror(error);
}

// All of bytes to fd, then to the disk; 0 or the errno of the failure.
int writeall(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        bytes += n;
        size -= std::size_t(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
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

    struct stat st;
    if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? writefailure(name, EISDIR) : "cannot write " + name + ": it is not a regular file";
    std::string temporary = name + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return writefailure(name, errno);
    mode_t mask = ::umask(0);
    ::umask(mask);
    int error = ::fchmod(fd, 0666 & ~mask) == 0 ? writeall(fd, bytes, size) : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), name.c_str()) != 0)
        error = errno;
    if (error == 0)
        return "";
    ::unlink(temporary.c_str());
    return writefailure(name, error);
}

}  // namespace convert
