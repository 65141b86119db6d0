// Files: buffered DOS text streams and byte files over POSIX descriptors,
// files replaced whole through a new temporary file, renaming,
// the program's data directory, and the switch that makes the next open,
// write or rename fail for the tests.
#include "machine/files.h"

#include "aids/pngdump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "aids/filenotes.h"

namespace {

bool faultpending[3] = {false, false, false};

// Whether a fault of the kind was asked for; asking takes it.
bool fault(filefaults::op which)
{
    bool pending = faultpending[which];
    faultpending[which] = false;
    if (pending)
        errno = EIO;
    return pending;
}

bool iswhite(int c)
{
    return (c >= 9 && c <= 13) || c == 32;
}

// Whether the user may write the file: by its mode, and for root, which may
// write any file, only when some write permission is set at all.
bool maywrite(const char* name, const struct stat& st)
{
    if (::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0)
        return false;
    return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

unsigned newfilepermissions()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// ---- Replacing a file whole ----

replacement::~replacement()
{
    abandon();
}

int replacement::begin(const char* name)
{
    abandon();
    if (fault(filefaults::open))
        return EIO;
    struct stat st;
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
    std::string pattern = std::string(name) + ".XXXXXX";
    int d = ::mkostemp(pattern.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: never an existing file or link
    if (d < 0)
        return errno;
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
    if (::fchmod(file, permissions) != 0 || ::fsync(file) != 0)
        error = errno;
    if (::close(file) != 0 && error == 0)
        error = errno;
    file = -1;
    if (error == 0 && !replacefile(temporary.c_str(), target.c_str()))
        error = errno;
    if (error != 0) {
        abandon();
        return error;
    }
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

int replacewith(const char* target, const void* bytes, std::size_t n)
{
    replacement r;
    if (int error = r.begin(target))
        return error;
    const auto* at = static_cast<const char*>(bytes);
    if (fault(filefaults::write))
        return EIO;
    while (n > 0) {
        ssize_t done = ::write(r.fd(), at, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return done < 0 ? errno : ENOSPC;
        at += done;
        n -= std::size_t(done);
    }
    return r.finish();
}

std::string failurereason(int error)
{
    return error == notregular ? "it is not a regular file" : std::strerror(error);
}

// ---- Opening and closing ----

dosfile::~dosfile()
{
    close();
}

bool dosfile::open(const char* name, kind how)
{
    return openfd(name, how, 0);
}

bool dosfile::openown(const char* name, kind how)
{
    return openfd(name, how, O_NOFOLLOW);
}

bool dosfile::openfd(const char* name, kind how, int extraflags)
{
    close();
    refused = nullptr;
    if (fault(filefaults::open))
        return false;
    if (!plainname(name)) {
        errno = EINVAL;
        return false;
    }
    bool output = how == writetext || how == writebytes;
    int d = -1;
    if (int error = openregular(name, (output ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY) | extraflags, d)) {
        errno = error == notregular ? EINVAL : error;
        return false;
    }
    start(d, how, name);
    if (png && how == readtext && !openpng()) {
        close();
        return false;
    }
    return true;
}

bool dosfile::create(const char* name, kind how)
{
    close();
    refused = nullptr;
    if (!plainname(name)) {
        errno = EINVAL;
        return false;
    }
    if (int error = pending.begin(name)) {
        errno = error > 0 ? error : EINVAL;
        return false;
    }
    start(pending.fd(), how, name);
    return true;
}

void dosfile::start(int d, kind how, const char* name)
{
    fd = d;
    mode = how;
    if (!writing())
        filenotes::note(name);
    failed = eof = false;
    pos = len = 0;
    room = writing() ? bufsize : 0;
    png = (how == readtext || how == writetext) && pngdump::ispng(name);
    picture.clear();
    pictureat = 0;
}

bool dosfile::commit()
{
    if (fd < 0 || fd != pending.fd())
        return false;
    if (!failed && flush())
        storepng();
    png = false;
    bool done = !failed && pending.finish() == 0;
    pending.abandon();
    fd = -1;
    pos = len = room = 0;
    eof = true;
    return done;
}

bool dosfile::openpng()
{
    int d = ::dup(fd);
    std::FILE* f = d >= 0 ? ::fdopen(d, "rb") : nullptr;
    if (!f) {
        if (d >= 0)
            ::close(d);
        refused = "not a picture";
        return false;
    }
    refused = pngdump::todump(f, picture);
    std::fclose(f);
    return refused == nullptr;
}

// The PNG goes out through the same writes as any file, so a full disk or
// an injected fault fails it in the same way.
bool dosfile::storepng()
{
    if (!png || failed)
        return !failed;
    png = false;
    std::vector<std::uint8_t> bytes;
    if (!pngdump::topng(picture, bytes)) {
        failed = true;
        return false;
    }
    picture.clear();
    pos = 0;
    room = bufsize;
    write(bytes.data(), bytes.size());
    return flush();
}

bool dosfile::close()
{
    if (fd < 0)
        return true;
    png = false;
    if (fd == pending.fd()) {  // created and never committed: the old file stays
        pending.abandon();
        fd = -1;
        pos = len = room = 0;
        eof = true;
        return false;
    }
    if (writing() && !failed && flush())
        storepng();
    if (::close(fd) != 0)
        failed = true;
    fd = -1;
    pos = len = room = 0;
    eof = true;
    return !failed;
}

bool dosfile::sync()
{
    if (fd < 0 || !writing())
        return false;
    if (!failed && flush())
        storepng();
    if (!failed && ::fsync(fd) != 0)
        failed = true;
    return !failed;
}

// ---- Output ----

bool dosfile::flush()
{
    if (png && !failed) {  // the dump is kept until it goes out as a PNG; a screen's worth at most
        failed = picture.size() + pos > std::size_t(4) << 20;
        if (!failed)
            picture.insert(picture.end(), buf, buf + pos);
        else
            room = 0;
        pos = 0;
        return !failed;
    }
    if (fault(filefaults::write))
        failed = true;
    std::size_t done = 0;
    while (!failed && done < pos) {
        ssize_t n = ::write(fd, buf + done, pos - done);
        if (n > 0)
            done += std::size_t(n);
        else if (n < 0 && errno != EINTR)
            failed = true;
    }
    pos = 0;
    if (failed)
        room = 0;  // a file with a hole in it is worse than a short one: write nothing more
    return !failed;
}

void dosfile::putslow(int byte)
{
    if (room == 0)
        return;  // not open for writing, or a write already failed
    if (byte == '\n' && mode == writetext) {
        putslow(13);
        if (room == 0)
            return;
    }
    if (pos == room && !flush())
        return;
    buf[pos++] = std::uint8_t(byte);
}

void dosfile::putnumber(long n)
{
    char digits[24];
    int count = 0;
    unsigned long magnitude = n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0)
        put('-');
    while (count > 0)
        put(digits[--count]);
}

void dosfile::newline()
{
    put('\n');
}

void dosfile::write(const void* data, std::size_t n)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (n > 0 && room > 0) {
        if (pos == room && !flush())
            return;
        std::size_t part = std::min(n, room - pos);
        std::memcpy(buf + pos, bytes, part);
        pos += part;
        bytes += part;
        n -= part;
    }
}

// ---- Input ----

bool dosfile::fill()
{
    if (eof || fd < 0 || writing())
        return false;
    pos = len = 0;
    if (png) {
        len = std::min(bufsize, picture.size() - pictureat);
        std::memcpy(buf, picture.data() + pictureat, len);
        pictureat += len;
        eof = len == 0;
        return len > 0;
    }
    for (;;) {
        ssize_t n = ::read(fd, buf, bufsize);
        if (n > 0) {
            len = std::size_t(n);
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = true;
        eof = true;
        return false;
    }
}

int dosfile::peek()
{
    if (writing())
        return -1;
    for (;;) {
        if (pos == len && !fill())
            return -1;
        int c = buf[pos];
        if (mode != readtext)
            return c;
        if (c == 13) {  // a text stream drops every CR
            pos++;
            continue;
        }
        if (c == 26) {  // and ends for good at Ctrl-Z
            pos = len = 0;
            eof = true;
            return -1;
        }
        return c;
    }
}

int dosfile::getslow()
{
    int c = peek();
    if (c >= 0)
        pos++;
    return c;
}

int dosfile::getskip()
{
    int c;
    do
        c = get();
    while (iswhite(c));
    return c;
}

bool dosfile::getnumber(std::int16_t& n)
{
    int c = peek();
    while (iswhite(c)) {
        pos++;
        c = peek();
    }
    bool negative = c == '-';
    if (c == '-' || c == '+') {
        pos++;
        c = peek();
    }
    long value = 0;
    bool digits = false, fits = true;
    while (c >= '0' && c <= '9') {
        digits = true;
        value = value * 10 + (c - '0');
        if (value > 32768)
            fits = false, value = 32768;
        pos++;
        c = peek();
    }
    if (negative)
        value = -value;
    if (!digits || !fits || value > 32767)
        return false;
    n = std::int16_t(value);
    return true;
}

std::size_t dosfile::read(void* data, std::size_t n)
{
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < n && !writing()) {
        if (pos == len && !fill())
            break;
        std::size_t part = std::min(n - done, len - pos);
        std::memcpy(bytes + done, buf + pos, part);
        pos += part;
        done += part;
    }
    return done;
}

// ---- Directory entries ----

bool replacefile(const char* from, const char* to)
{
    if (fault(filefaults::rename))
        return false;
    if (::rename(from, to) != 0)
        return false;
    filenotes::note(to);
    return true;
}

bool isregularfile(const char* name)
{
    struct stat st;
    return ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

int openregular(const char* name, int flags, int& fd)
{
    fd = ::open(name, flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return errno;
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

bool plainname(const char* name)
{
    for (const char* c = name; *c; c++)
        if (static_cast<unsigned char>(*c) < 32 || static_cast<unsigned char>(*c) > 126)
            return false;
    return true;
}

bool hasending(const char* name, const char* ending)
{
    std::size_t n = std::strlen(name), e = std::strlen(ending);
    if (n < e)
        return false;
    for (std::size_t k = 0; k < e; k++)
        if (std::tolower(static_cast<unsigned char>(name[n - e + k])) != ending[k])
            return false;
    return true;
}

bool syncdirectory(const char* name)
{
    std::string dir = std::filesystem::path(name).parent_path().string();
    int d = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0)
        return false;
    bool ok = ::fsync(d) == 0 || errno == EINVAL;  // EINVAL: the file system keeps no such state
    ::close(d);
    return ok;
}

// ---- The program's data files ----

std::string datadirectory()
{
    static const std::string dir = [] {
        char exe[PATH_MAX];
        ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0)
            return std::string("../share/tavrin");
        exe[n] = 0;
        auto path = std::filesystem::path(exe).parent_path() / ".." / "share" / "tavrin";
        std::string normal = path.lexically_normal().string();
        while (normal.size() > 1 && normal.back() == '/')
            normal.pop_back();
        return normal;
    }();
    return dir;
}

std::string findasset(const char* name)
{
    if (isregularfile(name))
        return name;
    std::string there = datadirectory() + "/" + name;
    return isregularfile(there.c_str()) ? there : "";
}

namespace filefaults {

void failnext(op which)
{
    faultpending[which] = true;
}

void clear()
{
    faultpending[open] = faultpending[write] = faultpending[rename] = false;
}

}  // namespace filefaults
