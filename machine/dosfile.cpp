// DOS text streams and byte files over POSIX descriptors, buffered; a text
// stream's content digested as it goes, and held in memory where the aids
// keep it otherwise on disk.
#include "machine/dosfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "machine/filefaults.h"
#include "machine/filenames.h"

namespace {

constexpr std::size_t largestcontent = std::size_t(4) << 20;  // a translated stream's content: a screen's worth, and more

bool iswhite(int c)
{
    return (c >= 9 && c <= 13) || c == 32;
}

void tellopened(const char* name, int d)
{
    if (auto opened = filehooks::tapped().opened)
        opened(name, d);
}

// Where a player of recorded sessions gives a reader the file the session
// found: false for none, else d open on that file, or -1 for the file as it lies.
// The opening is told to the recorder by the caller.
bool find(const char* name, int& d)
{
    d = -1;
    const filehooks::tap& t = filehooks::tapped();
    switch (t.find ? t.find(name, d) : filehooks::finding::asitlies) {
    case filehooks::finding::asitlies: d = -1; return true;
    case filehooks::finding::given: return true;
    case filehooks::finding::none: break;
    }
    return false;
}

// Why the translator will not have a text stream replace the file under
// name, or nullptr: the file it would replace looked at as a reader finds it
// (a player of recorded sessions giving the file the session found), and
// the look told as a read is, so that a recording holds what was looked at.
const char* replacing(const char* name, const filehooks::translator& t)
{
    int d = -1;
    if (find(name, d) && d < 0 && openregular(name, O_RDONLY, d) != 0)
        d = -1;
    tellopened(name, d);
    if (d < 0)
        return nullptr;
    const char* why = t.replacing(name, d);
    ::close(d);
    return why;
}

}  // namespace

// ---- Opening and closing ----

dosfile::~dosfile()
{
    close();
}

bool dosfile::open(const char* name, kind how)
{
    return openfd(name, how, false);
}

bool dosfile::openown(const char* name, kind how)
{
    return openfd(name, how, true);
}

bool dosfile::openfd(const char* name, kind how, bool working)
{
    close();
    refused = nullptr;
    if (filefaults::fails(filefaults::open))
        return false;
    if (!plainname(name)) {
        errno = EINVAL;
        return false;
    }
    bool output = how == writetext || how == writebytes;
    const int flags = output ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
    const filehooks::translator& t = filehooks::translation();
    if (how == readtext)
        filehooks::prepare(name);
    int d = -1, error = 0;
    if (!output && !find(name, d))
        error = ENOENT;
    else if (d < 0)
        error = working ? openworking(name, flags, d) : openregular(name, flags, d);
    if (error != 0) {
        if (!output)
            tellopened(name, -1);
        // Content handed over under a name with no file to read: a picture the aids open.
        std::vector<std::uint8_t> given;
        if (!working && how == readtext && t.read && t.read(name, -1, given, refused) == filehooks::reading::given) {
            start(-1, how, name);
            content = std::move(given);
            translated = true;
            return true;
        }
        refused = nullptr;
        errno = error == notregular ? EINVAL : error;
        return false;
    }
    if (!output)
        tellopened(name, d);
    start(d, how, name);
    if (working) {
        hashing = false;  // a working file is never a picture of the user's
        return true;
    }
    if (how != readtext || !t.read)
        return true;
    switch (t.read(name, fd, content, refused)) {
    case filehooks::reading::asstored: break;
    case filehooks::reading::given: translated = true; break;
    case filehooks::reading::refused:
        ::close(fd);
        shut();
        return false;
    }
    return true;
}

bool dosfile::create(const char* name, kind how)
{
    return createfd(name, how, false);
}

bool dosfile::createown(const char* name, kind how)
{
    return createfd(name, how, true);
}

bool dosfile::createfd(const char* name, kind how, bool working)
{
    close();
    refused = nullptr;
    if (!plainname(name) || (working && !onename(name))) {
        errno = EINVAL;
        return false;
    }
    const filehooks::translator& t = filehooks::translation();
    if (!working && how == writetext && t.replacing && (refused = replacing(name, t))) {
        errno = EEXIST;
        return false;
    }
    if (int error = pending.begin(name)) {
        errno = error > 0 ? error : EINVAL;
        return false;
    }
    start(pending.fd(), how, name);
    return true;
}

void dosfile::start(int d, kind how, const char* given)
{
    fd = d;
    opened = true;
    mode = how;
    name = given;
    failed = eof = false;
    pos = len = 0;
    room = writing() ? bufsize : 0;
    const filehooks::translator& t = filehooks::translation();
    translated = how == writetext && t.translates && t.translates(given);
    hashing = text();
    content.clear();
    contentat = 0;
    digest = {};
    written = {};
}

void dosfile::tellleft()
{
    if (auto left = filehooks::tapped().left)
        left(name.c_str(), written.value());
}

void dosfile::shut()
{
    fd = -1;
    opened = false;
    pos = len = room = 0;
    eof = true;
    translated = false;
    content.clear();
}

bool dosfile::commit()
{
    if (fd < 0 || fd != pending.fd())
        return false;
    if (!failed && flush())
        store();
    bool done = !failed && pending.finish() == 0;
    pending.abandon();
    if (done) {
        filehooks::tell({.name = name.c_str(), .placed = true, .known = text(), .digest = digest.value(),
                         .start = digest.start(), .started = digest.started()});
        tellleft();
    }
    shut();
    return done;
}

// The content goes out through the same writes as any file, so a full disk
// or an injected fault fails it in the same way.
bool dosfile::store()
{
    if (!translated || failed)
        return !failed;
    translated = false;
    hashing = false;  // the file's bytes are not the content
    std::vector<std::uint8_t> bytes;
    const filehooks::translator& t = filehooks::translation();
    if (!t.store || !t.store(content, bytes)) {
        failed = true;
        return false;
    }
    content.clear();
    pos = 0;
    room = bufsize;
    write(bytes.data(), bytes.size());
    return flush();
}

// A text stream read to its end is told with the digest of all it holds;
// one left part read, or a read that failed, is told without.
void dosfile::noteread()
{
    if (!filehooks::watched())
        return;
    const bool whole = text() && (eof || peek() < 0) && !failed;
    filehooks::tell({.name = name.c_str(), .placed = false, .known = whole, .digest = digest.value(),
                     .start = digest.start(), .started = digest.started()});
}

bool dosfile::close()
{
    if (!opened)
        return true;
    if (fd >= 0 && fd == pending.fd()) {  // created and never committed: the old file stays
        pending.abandon();
        shut();
        return false;
    }
    if (!writing())
        noteread();
    else if (!failed && flush())
        store();
    if (fd >= 0 && ::close(fd) != 0)
        failed = true;
    if (writing() && !failed)
        tellleft();
    shut();
    return !failed;
}

// ---- Output ----

bool dosfile::flush()
{
    if (hashing)
        digest.add(buf, pos);
    if (translated && !failed) {  // the content is kept until it goes out translated
        failed = content.size() + pos > largestcontent;
        if (!failed)
            content.insert(content.end(), buf, buf + pos);
        else
            room = 0;
        pos = 0;
        return !failed;
    }
    if (filefaults::fails(filefaults::write))
        failed = true;
    if (!failed)
        written.add(buf, pos);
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
    if (eof || !opened || writing())
        return false;
    pos = len = 0;
    if (translated) {
        len = std::min(bufsize, content.size() - contentat);
        std::memcpy(buf, content.data() + contentat, len);
        contentat += len;
        eof = len == 0;
    } else {
        ssize_t n;
        while ((n = ::read(fd, buf, bufsize)) < 0 && errno == EINTR) {
        }
        if (n < 0)
            failed = true;
        len = n > 0 ? std::size_t(n) : 0;
        eof = len == 0;
    }
    if (hashing)
        digest.add(buf, len);
    return len > 0;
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
