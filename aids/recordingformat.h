// The lines of a recorded session: a script of the runner's language
// (docs/replay.md) that holds what the program read, in the order it read
// it. Its first command is `recording 1`; then, each on a line:
//
//   polls N [MS]     N position polls of the mouse driver, answered as the
//                    pointer and buttons stand, over MS ms of the session
//   move X Y         the pointer reads (X, Y) from the next poll on
//   down, up, rdown, rup, mdown, mup   a button reads pressed or released
//   type C, key N    a key byte read: a printable character, or a value or name
//   wait MS          MS ms of the session pass before the next read
//   clock S          the clock reads S whole seconds from here on
//   delays K         K delays of the program pass before what follows
//   shot FILE        a shot of the screen taken here
//   undo, redo       asked, and served where the program rests here
//   posted NAME      a file posted to open, taken here under NAME
//   carry ID SIZE    a carried file of SIZE bytes, its deflated bytes in
//   data BASE64        base64 on the data lines that follow
//   read ID NAME     the file NAME opened for reading holds carry ID;
//                    `read - NAME` as it lies, `read ! NAME` no file
//   restore ID       the canvas restored from a recovery picture, carry ID
//
// NAME runs to the end of its line, as the text of type does; a backslash
// in it is written \\, a control byte \xNN.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace recordingformat {

inline constexpr int version = 1;
inline constexpr long asitlies = 0;   // read -: the file as it lies
inline constexpr long nofile = -1;    // read !: no file
inline constexpr std::size_t dataline = 76;  // base64 characters of a data line
inline constexpr std::size_t largestcarry = std::size_t(64) << 20;  // bytes of a carried file: of a larger one only these are carried

// The most bytes a carried file of size bytes deflates to, by zlib or by the
// page's coder, which may grow bytes it cannot shorten by an eighth.
constexpr std::size_t packedbound(std::size_t size)
{
    return size + size / 4 + 64;
}

struct line {
    enum kind {
        nothing,   // blank or a comment
        recording, polls, move, buttons, keys, wait, clock, delays, shot, undo, redo, posted, carry, data, read,
        restore
    };
    kind what = nothing;
    std::uint64_t count = 0;  // polls, delays: how many; clock: the seconds; carry: the size; recording: the version
    std::uint64_t ms = 0;     // polls, wait
    int x = 0, y = 0;         // move
    int bit = 0;              // buttons: the button's bit
    bool pressed = false;     // buttons
    long id = 0;              // carry, read, restore
    std::string text;         // keys: the bytes; shot, posted, read: the name; data: the base64
};

bool parse(std::string_view text, line& l, std::string& problem);  // one line, without its line end; false and why

// ---- Lines out ----
std::string keyline(int byte);  // "type h", "key enter", "key 0"
std::string named(std::string_view name);  // a name as a line holds it: backslashes and control bytes escaped
std::string buttonlines(int before, int after);  // "down\n", "rup\nmdown\n": the changes from one set of buttons held to the other

// ---- The carried files' bytes in text ----
std::string base64(const std::uint8_t* bytes, std::size_t n);
bool unbase64(std::string_view text, std::vector<std::uint8_t>& out);  // appended; false if text is no base64

}  // namespace recordingformat
