// Replay scripts: the text of a script read line by line into timed
// commands, with the line of the first mistake when it cannot be. A script
// is read where it lies, its file or its bytes in memory, a line at a time,
// so that a long script takes no more memory than a short one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/kit/keypointer.h"

namespace replay {

inline constexpr std::uint64_t nsperms = 1'000'000;  // program time is counted in nanoseconds
inline constexpr std::uint64_t longestscript = 24ull * 3600 * 1000 * nsperms;  // the program time a script may last
inline constexpr std::size_t longestline = 65536;    // bytes of one line

struct command {
    // move: the pointer jumps; glide: it goes there linearly; buttons: one is
    // pressed or released; keys: key bytes are queued; shot: the screen is
    // saved; pause: the end of a wait, which only makes the script last;
    // undo, redo: asked of the machine's history, as the window's keys do;
    // clipboardin, clipboardout: a picture put on the desktop clipboard by
    // another program, what Tavrin offers there written out; hostkey: one of
    // the pointer's keys goes down, up or both, as the window receives it
    // (frontends/kit/keypointer.h).
    enum kind { move, glide, buttons, keys, shot, pause, undo, redo, clipboardin, clipboardout, hostkey };
    kind what = pause;
    std::uint64_t at = 0;   // script time at which it takes effect (a glide: where it starts), ns
    std::uint64_t span = 0; // a glide's length, ns
    int x = 0, y = 0;       // where a move or glide goes
    int bit = 0;            // buttons: the button's bit (1 left, 2 right, 4 middle)
    bool pressed = false;   // buttons: pressed or released; hostkey: the key goes down
    bool released = false;  // hostkey: the key comes up
    keypointer::key key = keypointer::key::other;  // hostkey: which
    bool shift = false;     // hostkey: with Shift held
    std::string text;       // keys: the key bytes in order; shot, clipboardin, clipboardout: the file name;
                            // hostkey: the bytes it types when the program reads keys
};

// The bytes of a script: an open file, read at offsets, or text in memory.
class scripttext {
public:
    explicit scripttext(std::string text) : memory(std::move(text)) {}
    explicit scripttext(int fd) : fd(fd) {}  // takes the file over
    ~scripttext();
    scripttext(const scripttext&) = delete;
    scripttext& operator=(const scripttext&) = delete;
    long read(std::uint64_t at, char* to, std::size_t n) const;  // bytes read, 0 at the end, -1 with errno on failure

private:
    std::string memory;
    int fd = -1;
};

// A reading of a script from its start, one command at a time.
class cursor {
public:
    explicit cursor(std::shared_ptr<const scripttext> text) : text(std::move(text)) {}
    bool next(command& c, std::string& error);  // the next command; false at the end, or with "line N: ..." in error
    bool skim(std::string& error);              // every command to the end; false with "line N: ..." in error
    std::uint64_t time() const { return clock; } // script time after the lines read so far

private:
    enum outcome { made, empty, mistaken, over };  // a line read: a command, none, a mistake; or the end
    // The next line without its LF, valid until the next, and for a short
    // line its bytes as one number (UINT64_MAX for a longer one).
    bool line(std::string_view& out, bool& cut, std::uint64_t& word, std::string& error);
    bool gather(std::string_view& out, bool& cut, std::string& error);  // the next line, fetching bytes as it goes
    outcome step(command& c, std::string& error);  // the next line's command, if any, into c
    outcome take(std::string_view line, bool cut, command& c, std::string& problem);  // the line's command, if any, into c
    bool mistake(long line, std::string& error);  // false, the line's number put before the error

    std::shared_ptr<const scripttext> text;
    static constexpr std::size_t block = 1 << 16;  // bytes fetched at a time
    static constexpr std::size_t slack = 8;        // read past the fetched bytes, never used
    std::uint64_t offset = 0;     // of the next byte to fetch
    std::vector<char> buffer = std::vector<char>(block + slack);
    std::string last;             // a line that ran past the buffer's end, its room kept for the next
    std::size_t pos = 0, len = 0; // the fetched bytes not yet taken
    long number = 0;              // of the line last read
    std::uint64_t clock = 0;
};

struct script {
    std::vector<command> commands;  // in the order of their times
    std::uint64_t end = 0;          // script time after the last line, ns
};

bool parse(const std::string& text, script& out, std::string& error);  // the whole of a text; false with "line N: ..." in error

}  // namespace replay
