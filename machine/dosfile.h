// Files in the current directory as the program's run time gives them: DOS
// text streams (a line end is CR LF on disk; reading drops CR and stops at
// byte 26) and plain byte files. A stream can also be written as a new
// version of its file that replaces the old one only once it is whole
// (machine/replace.h). The aids hear of the files read and put in place,
// may keep some text streams otherwise on disk, and may give a reader the
// file a recorded session found in place of the one there
// (machine/filehooks.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/filehooks.h"
#include "machine/replace.h"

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
    bool openown(const char* name, kind how);  // one of the program's working files: as open, never through a link of either kind, told without a digest
    bool create(const char* name, kind how);   // a new version of name that commit() puts in place; false when name may not be replaced, refusal() then saying why if the aids refused it
    bool createown(const char* name, kind how);  // one of the program's working files: as create, refused when a link of either kind is under its name
    bool commit();                             // after create: write everything out and replace the old file; false, the old file kept, if not
    const char* refusal() const { return refused; }  // why the file was not opened, in the program's words; nullptr otherwise
    bool close();                              // false when any read or write of this file failed; a created file not committed is dropped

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
    bool text() const { return mode == readtext || mode == writetext; }
    bool store();                              // a translated stream's content out to the file, once
    void noteread();                           // the watcher told of this file, read
    void tellleft();                           // the tap told of this file, left whole
    void shut();                               // no file any more
    bool openfd(const char* name, kind how, bool working);
    bool createfd(const char* name, kind how, bool working);
    void start(int d, kind how, const char* name);  // take over a descriptor open on name

    static constexpr std::size_t bufsize = 1 << 16;
    int fd = -1;                               // -1 too for content handed over with no file
    bool opened = false;
    kind mode = readtext;
    bool failed = false;
    bool eof = false;
    std::size_t pos = 0, len = 0;              // next byte and end of the buffered input, or next free byte of output
    std::size_t room = 0;                      // the output buffer's size while writing, 0 otherwise
    std::string name;                          // the file's name as given
    bool translated = false;                   // the content is held in memory, read from or written to content
    std::vector<std::uint8_t> content;         // that content
    std::size_t contentat = 0;                 // the next byte of it to read
    bool hashing = false;                      // a text stream's content goes into digest as it passes
    filehooks::contentdigest digest;           // of that content so far
    filehooks::bytedigest written;             // of the bytes written to the file so far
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
