// Regular files told apart from everything else under a name, by the file
// itself once it is open, so that nothing can be swapped in between.
#include "machine/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool isregularfile(const char* name)
{
    struct stat st;
    return ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

int openregular(const char* name, int flags, int& fd)
{
    fd = ::open(name, flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return errno == ENXIO ? notregular : errno;  // a FIFO no one reads, a socket, a device without its driver
    struct stat st;
    int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? notregular : 0;
    if (error == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        fd = -1;
    }
    return error;
}

int openworking(const char* name, int flags, int& fd)
{
    if (int error = openregular(name, (flags & ~O_TRUNC) | O_NOFOLLOW, fd))
        return error;
    struct stat st;
    int error = ::fstat(fd, &st) != 0 ? errno : st.st_nlink != 1 ? notregular : 0;
    if (error == 0 && (flags & O_TRUNC) && ::ftruncate(fd, 0) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        fd = -1;
    }
    return error;
}

bool onename(const char* name)
{
    struct stat st;
    if (::lstat(name, &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_nlink == 1;
}
