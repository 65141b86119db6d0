// Files in the current directory: DOS text streams (a line end is CR LF on
// disk; reading drops CR and stops at byte 26) and plain byte files, the safe
// replacement of a file, the lookup of the program's own data files and a
// switch to make file calls fail.
// A text stream under a name ending ".png" is a PNG picture on disk: it reads
// as the pixel dump of the picture, and the dump written to it is stored as
// a PNG when the file is synced, committed or closed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- Replacing a file whole ----
// A new version of a file is written under a fresh name beside it, created
// new and exclusive so that nothing planted under that name is followed or
// overwritten, and renamed over the file only once every byte is out and
// durable. After a failure the new file is gone and the old one is as it was.
// The new file keeps the old one's permission bits. Only a name not yet taken,
// or a regular file the user may write, is replaced: not a link, a device, a
// directory, nor a file without write permission, even for root.
constexpr int notregular = -1;           // a failure: the name belongs to something other than a regular file

class replacement {
public:
    replacement() = default;
    replacement(const replacement&) = delete;
    replacement& operator=(const replacement&) = delete;
    ~replacement();                      // abandons the new file unless it was put in place

    int begin(const char* target);       // 0 with fd() open on a new file, or why target cannot be replaced (errno or notregular)
    int fd() const { return file; }
    int finish();                        // make the new file durable and put it in place; 0, or why not (the new file removed)
    void abandon();                      // close and remove the new file

private:
    std::string target, temporary;
    int file = -1;
    unsigned permissions = 0;
};

int replacewith(const char* target, const void* bytes, std::size_t n);  // target replaced by the bytes: 0, or why not
std::string failurereason(int error);    // an errno or notregular in words: "Permission denied", "it is not a regular file"

class dosfile {
public:
    enum kind { readtext, writetext, readbytes, writebytes };

    dosfile() = default;
    dosfile(const dosfile&) = delete;
    dosfile& operator=(const dosfile&) = delete;
    ~dosfile();                                // closes the file if it is still open

    // A write creates or empties the file; false when it cannot be opened.
    // Names are printable ASCII: any other byte in a name fails the open.
    bool open(const char* name, kind how);
    bool openown(const char* name, kind how);  // one of the program's working files: as open, never through a symbolic link
    bool create(const char* name, kind how);   // a new version of name that commit() puts in place; false when name may not be replaced
    bool commit();                             // after create: write everything out and replace the old file; false, the old file kept, if not
    const char* refusal() const { return refused; }  // why a PNG was not opened, in the program's words; nullptr otherwise
    bool isopen() const { return fd >= 0; }
    bool close();                              // false when any read or write of this file failed; a created file not committed is dropped
    bool sync();                               // write out what was written and make it durable; false if that failed

    // ---- Output ----
    void put(int byte)                         // one byte; in a text stream '\n' goes out as CR LF
    {
        if (pos < room && byte != '\n')
            buf[pos++] = std::uint8_t(byte);
        else
            putslow(byte);
    }
    void putnumber(long n);                    // decimal, '-' before a negative number
    void newline();                            // a line end
    void write(const void* data, std::size_t n);  // bytes as they are

    // ---- Input ----
    int get()                                  // the next byte, -1 at the end
    {
        if (pos < len && buf[pos] > 26)        // bytes that no stream translates
            return buf[pos++];
        return getslow();
    }
    template <class visit>
    long getmany(long n, visit&& f);           // the next n bytes as get() gives them, each handed to f; how many there were
    int getskip();                             // the next byte that is not white space (9-13, 32), -1 at the end
    bool getnumber(std::int16_t& n);           // skip white space, optional sign, digits; false unless a 16-bit number was read
    std::size_t read(void* data, std::size_t n);  // up to n bytes as they are
    bool ended() const { return eof; }         // whether a read has reached the end

private:
    int peek();                                // the next byte without taking it, -1 at the end
    int getslow();                             // get() when the buffer is empty or the byte may need translating
    void putslow(int byte);                    // put() when the buffer is full, the stream is not for writing or the byte is a line end
    bool fill();                               // refill the input buffer
    bool flush();                              // write out the output buffer
    bool writing() const { return mode == writetext || mode == writebytes; }
    bool openpng();                            // the open PNG file's pixel dump into picture
    bool storepng();                           // the dump written so far out as a PNG, once
    bool openfd(const char* name, kind how, int extraflags);
    void start(int d, kind how, const char* name);  // take over a descriptor open on name

    static constexpr std::size_t bufsize = 1 << 16;
    int fd = -1;
    kind mode = readtext;
    bool failed = false;
    bool eof = false;
    std::size_t pos = 0, len = 0;              // next byte and end of the buffered input, or next free byte of output
    std::size_t room = 0;                      // the output buffer's size while writing, 0 otherwise
    bool png = false;                          // a PNG on disk, a pixel dump in picture
    std::vector<std::uint8_t> picture;         // that dump: read from, or written to
    std::size_t pictureat = 0;                 // the next byte of it to read
    const char* refused = nullptr;
    replacement pending;                       // the file create() made, until commit()
    std::uint8_t buf[bufsize];
};

// The bytes that need no translation are taken straight from the buffer,
// the position kept in a local so that what f writes cannot make it be
// read again for every byte.
template <class visit>
long dosfile::getmany(long n, visit&& f)
{
    long k = 0;
    while (k < n) {
        std::size_t i = pos;
        const std::size_t end = std::min(len, i + std::size_t(n - k));
        while (i < end && buf[i] > 26)
            f(int(buf[i++]));
        k += long(i - pos);
        pos = i;
        if (k == n)
            break;
        const int c = getslow();
        if (c < 0)
            break;
        f(c);
        k++;
    }
    return k;
}

bool replacefile(const char* from, const char* to);  // rename from over to, atomically
bool syncdirectory(const char* name);                // make the directory entry of the named file durable
bool isregularfile(const char* name);                // whether the name, its links followed, is a regular file
// Opened without waiting, so that a pipe with no writer cannot hang the caller
// before it is seen to be a pipe; anything but a regular file is refused.
int openregular(const char* name, int flags, int& fd);  // 0 with fd open (flags, close-on-exec), or why not (errno, EISDIR or notregular)
bool plainname(const char* name);                    // whether every byte of the name is printable ASCII
bool hasending(const char* name, const char* ending);  // whether the name ends in ending (lower case), its letters in any case

std::string findasset(const char* name);  // the data file in the current directory, else in the program's data directory; "" if neither
std::string datadirectory();              // share/tavrin beside the executable's bin directory

// ---- Fault injection for tests: the next call of the kind fails ----
namespace filefaults {
enum op { open, write, rename };
void failnext(op which);  // make the next open, write or rename fail once
void clear();             // no faults pending
}  // namespace filefaults
