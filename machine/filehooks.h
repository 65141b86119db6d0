// What the file layer tells the aids around the program, and what it asks
// of them. The layer names no aid: an aid that needs to hear of files, to
// store some streams otherwise or to bring a file up to date before it is
// read sets its hook once at static initialisation (aids/session.cpp
// attaches them all), on the program's thread like every file call. With no
// hook set the layer works on its own.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace filehooks {

// ---- What a file holds ----
// A digest of bytes as they come, taken 32 bytes at a time, as four words
// mixed into four lanes of their own, so that digesting costs a file layer
// that streams a picture little beside the reading itself; the same however
// the bytes are cut into pieces. Its value is only compared within a run.
// The first bytes are kept as they are: a picture's header lies there.
class bytedigest {
public:
    static constexpr std::size_t startsize = 32;
    void add(const std::uint8_t* bytes, std::size_t n);  // the next bytes
    std::uint64_t value() const;
    std::array<std::uint8_t, startsize> start() const { return first; }  // the first bytes, zero after the last
    std::size_t started() const { return std::size_t(std::min<std::uint64_t>(length, startsize)); }  // how many there are

private:
    static constexpr std::size_t lanes = 4, block = 8 * lanes;
    void mix(const std::uint8_t* bytes);  // a whole block

    std::uint64_t hash[lanes] = {0x6A09E667F3BCC909u, 0xBB67AE8584CAA73Bu, 0x3C6EF372FE94F82Bu, 0xA54FF53A5F1D36F1u};
    std::uint8_t pending[block] = {};  // the last bytes taken, fewer than a block
    unsigned held = 0;                 // how many
    std::uint64_t length = 0;          // bytes taken
    std::array<std::uint8_t, startsize> first{};
};

// A digest of a text stream's content as a reader sees it: CR bytes left
// out and nothing from a byte 26 on, so that the bytes written to a file
// and the file read back agree however its line ends were stored.
class contentdigest {
public:
    static constexpr std::size_t startsize = bytedigest::startsize;
    void add(const std::uint8_t* bytes, std::size_t n);  // the next bytes, as stored
    std::uint64_t value() const { return content.value(); }
    std::array<std::uint8_t, startsize> start() const { return content.start(); }  // the first content bytes, zero after the last
    std::size_t started() const { return content.started(); }                      // how many there are

private:
    bytedigest content;   // of the bytes a reader sees
    bool ended = false;   // a byte 26 was added
};

// ---- Told: every file read and every file put in place ----
struct notice {
    const char* name;       // as the program named it
    bool placed;            // put in place whole, else read
    bool known;             // the digest covers the whole content: a text stream read to its end, or written whole, not a working file
    std::uint64_t digest;   // the contentdigest of the content, when known
    std::array<std::uint8_t, contentdigest::startsize> start{};  // the content's first bytes, when known
    std::size_t started = 0;                                     // how many
};
void watch(void (*noted)(const notice& n));  // noted() hears of each file once it is read (at its close) or put in place

// ---- Asked: text streams kept otherwise on disk ----
enum class reading { asstored, given, refused };
struct translator {
    // What a text stream open for reading on name (the file open as fd) is
    // to read: the file as it is stored, the content given, or nothing,
    // refusal then saying why in the program's words. Asked with fd -1 when
    // no file could be opened under the name: only content given opens it then.
    reading (*read)(const char* name, int fd, std::vector<std::uint8_t>& content, const char*& refusal) = nullptr;
    // Whether what is written to a text stream on name goes to disk through store.
    bool (*translates)(const char* name) = nullptr;
    // The file's bytes for the content written; false when it cannot be stored so.
    bool (*store)(const std::vector<std::uint8_t>& content, std::vector<std::uint8_t>& file) = nullptr;
    // Why a text stream may not be created to replace the regular file under
    // name, open as fd as a reader would find it, in the program's words;
    // nullptr when it may. Not asked when no such file is there.
    const char* (*replacing)(const char* name, int fd) = nullptr;
};
void translate(const translator& t);

// ---- Heard, and answered: what a reader finds, what a writer leaves ----
// For an aid that records sessions, and one that plays them back: the
// recorder hears of every file opened for reading, with the descriptor the
// reader is about to read from, and of every file a writer left whole,
// with a digest of the bytes it left; the player gives a reader, in place
// of the file under a name, the file the recorded session found there, or
// no file at all.
enum class finding { asitlies, given, none };
struct tap {
    // name is about to be opened for reading: the file as it lies, the file
    // open as fd in its place (the layer takes it over), or none.
    finding (*find)(const char* name, int& fd) = nullptr;
    void (*opened)(const char* name, int fd) = nullptr;  // name opened for reading as fd, before a byte is read; -1: it could not be
    void (*left)(const char* name, std::uint64_t digest) = nullptr;  // a writer left name whole, its bytes' bytedigest
};
void tapfiles(const tap& t);

// ---- Asked: a file about to be read ----
// ahead(name) is called before a text stream is opened for reading on name,
// so that an aid may put a newer version of the file in place first.
void before(void (*ahead)(const char* name));

// ---- For the file layer ----
void tell(const notice& n);    // to the watcher, if there is one
bool watched();                // whether there is a watcher to tell
const translator& translation();
const tap& tapped();
void prepare(const char* name);  // to the hook before a read, if there is one

}  // namespace filehooks
