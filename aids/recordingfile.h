// A recorded session's text on disk: written compressed, as a gzip stream
// flushed whole to the file whenever asked, so that a process killed at
// any moment leaves all it flushed readable; read compressed or plain, and
// read to the end of whatever part of a stream was written. Natively zlib
// does the work (recordingfile.cpp); the page writes and reads the text
// plain (stb/recordingfile.cpp) and leaves compressing to the browser.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace recordingfile {

class writer {
public:
    writer() = default;
    writer(const writer&) = delete;
    writer& operator=(const writer&) = delete;
    ~writer() { close(); }

    bool open(const std::string& path, std::string& error);  // a new file (a regular file there is replaced); false and why
    bool write(std::string_view text);   // false once anything failed
    bool flush();                        // everything written so far in the file, readable
    bool close();                        // flushed and closed; false if anything failed

private:
    void* stream = nullptr;
    bool failed = false;
};

class reader {
public:
    reader() = default;
    reader(const reader&) = delete;
    reader& operator=(const reader&) = delete;
    ~reader() { close(); }

    bool open(const std::string& path, std::string& error);  // a regular file, compressed or plain; false and why
    long read(char* to, std::size_t n);  // bytes read, 0 at the end of what can be read
    void close();

private:
    void* stream = nullptr;
};

bool compressed(const std::string& path);  // whether the file begins as a gzip stream does

}  // namespace recordingfile
