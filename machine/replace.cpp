// Files replaced whole through a new temporary file beside them, and the
// renaming and directory sync that put it in place.
#include "machine/replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "machine/filefaults.h"
#include "machine/filehooks.h"
#include "machine/storage.h"

namespace {

// Whether the user may write the file: by its mode, and for root, which may
// write any file, only when some write permission is set at all.
bool maywrite(const char* name, const struct stat& st)
{
    // AT_EACCESS asks for the effective user, the one the kernel checks on a write, not the real
    // one.
    if (::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0)
        return false;
    // Root passes the check above whatever the mode, so the bits decide: 0444 is refused, 0644
    // passes.
    return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

unsigned newfilepermissions()
{
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives
    // 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

replacement::~replacement()
{
    abandon();
}

int replacement::begin(const char* name, int bits)
{
    // A second begin on the same object drops the unfinished file of the first.
    abandon();
    if (filefaults::fails(filefaults::open))
        return EIO;
    struct stat st;
    // lstat does not follow a symbolic link, so a link fails the S_ISREG test below.
    if (::lstat(name, &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (!S_ISREG(st.st_mode))
            return notregular;
        if (!maywrite(name, st))
            return EACCES;
        permissions = st.st_mode & 0777;
    } else if (errno == ENOENT) {
        permissions = newfilepermissions();
    } else {
        return errno;
    }
    // Compared before masking, as -1 & 0777 would come out as 0777.
    if (bits != keepbits)
        permissions = unsigned(bits) & 0777;
    // Beside the target, because rename cannot cross file systems; mkostemp writes the name it
    // chose over the X's.
    std::string pattern = std::string(name) + ".XXXXXX";
    int d = ::mkostemp(pattern.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: never an existing file or link
    if (d < 0)
        return errno;
    // Set only on success, so that after a failed begin abandon finds nothing to remove.
    target = name;
    temporary = pattern;
    file = d;
    return 0;
}

int replacement::finish()
{
    if (file < 0)
        return EBADF;
    int error = 0;
    // mkostemp creates the file with mode 0600; fchmod sets the final bits, untouched by the
    // umask, and before fsync so that they are flushed too.
    if (::fchmod(file, permissions) != 0 || ::fsync(file) != 0)
        error = errno;
    if (::close(file) != 0 && error == 0)
        error = errno;
    // Cleared even when close failed, or abandon would close the descriptor again.
    file = -1;
    if (error == 0 && !storage::keep(temporary.c_str(), target.c_str()))
        error = ENOSPC;
    if (error == 0 && !replacefile(temporary.c_str(), target.c_str()))
        error = errno;
    if (error != 0) {
        abandon();
        return error;
    }
    // The name has moved to the target, so the destructor must have nothing left to unlink.
    temporary.clear();
    syncdirectory(target.c_str());
    return 0;
}

void replacement::abandon()
{
    if (file >= 0)
        ::close(file);
    file = -1;
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    temporary.clear();
}

int replacewith(const char* target, const void* bytes, std::size_t n, int bits)
{
    replacement r;
    // From here on, each early return leaves the clean-up to r's destructor.
    if (int error = r.begin(target, bits))
        return error;
    const auto* at = static_cast<const char*>(bytes);
    if (filefaults::fails(filefaults::write))
        return EIO;
    while (n > 0) {
        ssize_t done = ::write(r.fd(), at, n);
        if (done < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a full disk, else the loop might never end.
        if (done <= 0)
            return done < 0 ? errno : ENOSPC;
        at += done;
        n -= std::size_t(done);
    }
    if (int error = r.finish())
        return error;
    filehooks::tell({.name = target, .placed = true, .known = false, .digest = 0});
    return 0;
}

std::string failurereason(int error)
{
    return error == notregular ? "it is not a regular file" : std::strerror(error);
}

bool replacefile(const char* from, const char* to)
{
    if (filefaults::fails(filefaults::rename))
        return false;
    return ::rename(from, to) == 0;
}

bool syncdirectory(const char* name)
{
    // "a/b" gives "a"; a bare "b" gives an empty path, hence "." below.
    std::string dir = std::filesystem::path(name).parent_path().string();
    int d = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0)
        return false;
    bool ok = ::fsync(d) == 0 || errno == EINVAL;  // EINVAL: the file system keeps no such state
    ::close(d);
    return ok;
}
