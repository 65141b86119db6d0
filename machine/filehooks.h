// What the file layer tells the aids around the program, and what it asks
// of them. The layer names no aid: an aid that needs to hear of files, to
// store some streams otherwise or to bring a file up to date before it is
// read sets its hook once at static initialisation (aids/session.cpp
// attaches them all), on the program's thread like every file call. With no
// hook set the layer works on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace filehooks {

// ---- What a text stream holds ----
// A digest of a text stream's content as a reader sees it: CR bytes left
// out and nothing from a byte 26 on, so that the bytes written to a file
// and the file read back agree however its line ends were stored.
// The content is taken eight bytes at a time, so that digesting costs a
// file layer that streams a picture little beside the reading itself.
class contentdigest {
public:
    void add(const std::uint8_t* bytes, std::size_t n);  // the next bytes, as stored
    std::uint64_t value() const;

private:
    void take(const std::uint8_t* bytes, std::size_t n);  // content bytes, none of them CR or 26
    void mix(std::uint64_t word);

    std::uint64_t hash = 0x6A09E667F3BCC909u;
    std::uint64_t pending = 0;  // the last bytes taken, fewer than eight, the first lowest
    unsigned held = 0;          // how many
    std::uint64_t length = 0;   // content bytes taken
    bool ended = false;         // a byte 26 was added
};

// ---- Told: every file read and every file put in place ----
struct notice {
    const char* name;       // as the program named it
    bool placed;            // put in place whole, else read
    bool known;             // the digest covers the whole content: a text stream read to its end, or written whole, not a working file
    std::uint64_t digest;   // the contentdigest of the content, when known
};
void watch(void (*noted)(const notice& n));  // noted() hears of each file once it is read (at its close) or put in place

// ---- Asked: text streams kept otherwise on disk ----
enum class reading { asstored, given, refused };
struct translator {
    // What a text stream open for reading on name (the file open as fd) is
    // to read: the file as it is stored, the content given, or nothing,
    // refusal then saying why in the program's words.
    reading (*read)(const char* name, int fd, std::vector<std::uint8_t>& content, const char*& refusal) = nullptr;
    // Whether what is written to a text stream on name goes to disk through store.
    bool (*translates)(const char* name) = nullptr;
    // The file's bytes for the content written; false when it cannot be stored so.
    bool (*store)(const std::vector<std::uint8_t>& content, std::vector<std::uint8_t>& file) = nullptr;
};
void translate(const translator& t);

// ---- Asked: a file about to be read ----
// ahead(name) is called before a text stream is opened for reading on name,
// so that an aid may put a newer version of the file in place first.
void before(void (*ahead)(const char* name));

// ---- For the file layer ----
void tell(const notice& n);    // to the watcher, if there is one
bool watched();                // whether there is a watcher to tell
const translator& translation();
void prepare(const char* name);  // to the hook before a read, if there is one

}  // namespace filehooks
