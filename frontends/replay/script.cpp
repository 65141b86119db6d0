// The script parser: one command per line, '#' to the line end a comment
// (except in the text of type), blank lines ignored, a UTF-8 byte-order
// mark before the first line taken for what it is; script time advances only
// by wait and by a move with a duration.
#include "frontends/replay/script.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "aids/scriptwords.h"

namespace replay {
namespace {

constexpr double longest = 1e9;               // ms that one wait or move may take
constexpr int farthest = 1'000'000;           // a coordinate's largest size
constexpr std::size_t quotedlength = 60;      // characters of a line that a message shows
constexpr std::string_view byteordermark = "\xEF\xBB\xBF";

// A word of up to seven bytes as one number, its length in the top byte,
// so that the command words are told apart by comparing numbers; longer
// words are no command word.
constexpr std::uint64_t packed(std::string_view word)
{
    if (word.size() > 7)
        return UINT64_MAX;
    std::uint64_t value = std::uint64_t(word.size()) << 56;
    for (std::size_t k = 0; k < word.size(); k++)
        value |= std::uint64_t(static_cast<unsigned char>(word[k])) << (8 * k);
    return value;
}

// The button words, packed.
constexpr auto buttonwords = [] {
    std::array<std::uint64_t, scriptwords::buttons.size()> out{};
    for (std::size_t k = 0; k < out.size(); k++)
        out[k] = packed(scriptwords::buttons[k].name);
    return out;
}();

// The pointer's keys; while the program reads keys each types what the key
// of its name types, and Space a space.
struct pointerkeyname {
    std::string_view name;
    keypointer::key key;
};

constexpr std::array<pointerkeyname, 6> pointerkeynames{{
    {"left", keypointer::key::left}, {"right", keypointer::key::right}, {"up", keypointer::key::up},
    {"down", keypointer::key::down}, {"space", keypointer::key::space}, {"enter", keypointer::key::enter},
}};

constexpr std::string_view shifted = "shift+";

// The bytes the key of that name types, added to bytes; false for no such key.
bool namedbytes(std::string_view name, std::string& bytes)
{
    for (const scriptwords::namedkey& k : scriptwords::keys)
        if (name == k.name) {
            bytes.push_back(char(k.first));
            if (k.second >= 0)
                bytes.push_back(char(k.second));
            return true;
        }
    return false;
}

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

bool alphanumeric(char c)  // as the C library's in its own locale, which the runner never changes
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Part of a line as a message shows it: in quotes, at most 60 characters,
// control bytes and NUL as \xNN.
std::string quoted(std::string_view text)
{
    std::string out = "'";
    for (std::size_t i = 0; i < std::min(text.size(), quotedlength); i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c == 127) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        } else {
            out += char(c);
        }
    }
    return out + (text.size() > quotedlength ? "...'" : "'");
}

// The words of a line, blank-separated: the first few of them, and how many
// there are in all. No command takes more than the few.
struct wordlist {
    static constexpr std::size_t kept = 4;
    std::array<std::string_view, kept> word;
    std::size_t count = 0;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::string_view operator[](std::size_t k) const { return word[k]; }
};

// The words of a line up to its comment.
wordlist words(std::string_view line)
{
    wordlist out;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        while (p != end && blank(*p))
            p++;
        if (p == end || *p == '#')
            return out;
        const char* start = p;
        while (p != end && !blank(*p) && *p != '#')
            p++;
        if (out.count < wordlist::kept)
            out.word[out.count] = std::string_view(start, std::size_t(p - start));
        out.count++;
    }
}

// A whole decimal number within [lo, hi], optionally signed.
bool whole(std::string_view word, long lo, long hi, long& value)
{
    std::size_t i = word[0] == '-' ? 1 : 0;
    if (i == word.size() || word.size() > 12)
        return false;
    long magnitude = 0;
    for (std::size_t k = i; k < word.size(); k++) {
        if (word[k] < '0' || word[k] > '9')
            return false;
        magnitude = magnitude * 10 + (word[k] - '0');
    }
    value = i == 1 ? -magnitude : magnitude;
    return value >= lo && value <= hi;
}

// Milliseconds, decimals allowed, turned into nanoseconds: the number read
// as a double, times a million, rounded. With at most six decimals the
// number is a whole count of nanoseconds and is counted as one, exactly:
// below the longest the double's error is under a quarter of a nanosecond,
// so the rounding gives that count. Other numbers are read by the C library
// from a terminated copy, on the stack unless it is long.
bool duration(std::string_view word, std::uint64_t& ns)
{
    int digits = 0, dots = 0;
    std::size_t point = word.size();
    for (std::size_t k = 0; k < word.size(); k++) {
        if (word[k] >= '0' && word[k] <= '9') {
            digits++;
        } else if (word[k] == '.') {
            dots++;
            point = k;
        } else {
            return false;
        }
    }
    if (digits == 0 || dots > 1)
        return false;
    constexpr std::size_t exactdecimals = 6;  // a nanosecond is a millionth of a millisecond
    if (word.size() - std::min(word.size(), point + 1) <= exactdecimals) {
        std::uint64_t whole = 0;
        for (std::size_t k = 0; k < point; k++) {
            whole = whole * 10 + std::uint64_t(word[k] - '0');
            if (whole > std::uint64_t(longest))
                return false;
        }
        std::uint64_t part = 0, scale = nsperms;
        for (std::size_t k = point + 1; k < word.size(); k++) {
            scale /= 10;
            part += std::uint64_t(word[k] - '0') * scale;
        }
        ns = whole * nsperms + part;
        return ns <= std::uint64_t(longest) * nsperms;
    }
    std::array<char, 32> shortcopy;
    std::string longcopy;
    const char* terminated = shortcopy.data();
    if (word.size() < shortcopy.size()) {
        std::memcpy(shortcopy.data(), word.data(), word.size());
        shortcopy[word.size()] = '\0';
    } else {
        longcopy = word;
        terminated = longcopy.c_str();
    }
    double ms = std::strtod(terminated, nullptr);
    if (!(ms <= longest))
        return false;
    ns = std::uint64_t(std::llround(ms * double(nsperms)));
    return true;
}

// c as a pause at time, the room of its text kept.
void blankcommand(command& c, std::uint64_t time)
{
    c.what = command::pause;
    c.at = time;
    c.span = 0;
    c.x = c.y = 0;
    c.bit = 0;
    c.pressed = c.released = c.shift = false;
    c.key = keypointer::key::other;
    c.text.clear();
}

// The button word of that packed value, or nullptr for none.
const scriptwords::buttonword* button(std::uint64_t word)
{
    for (std::size_t k = 0; k < scriptwords::buttons.size(); k++)
        if (word == buttonwords[k])
            return &scriptwords::buttons[k];
    return nullptr;
}

// One line without its comment, as a command; false with the reason it is
// not one in problem.
bool oneline(const wordlist& w, std::uint64_t& time, command& c, std::string& problem)
{
    const std::string_view name = w[0];
    const std::uint64_t word = packed(name);
    blankcommand(c, time);
    switch (word) {
    case packed("move"): {
        long x, y;
        if (w.size() < 3 || w.size() > 4)
            return problem = "move takes X Y and an optional time in ms", false;
        if (!whole(w[1], -farthest, farthest, x) || !whole(w[2], -farthest, farthest, y))
            return problem = "move needs whole-number coordinates", false;
        c.x = int(x);
        c.y = int(y);
        c.what = command::move;
        if (w.size() == 4) {
            if (!duration(w[3], c.span))
                return problem = quoted(w[3]) + " is not a time in ms", false;
            if (c.span > 0)
                c.what = command::glide;
            time += c.span;
        }
        break;
    }
    case packed("wait"): {
        std::uint64_t span;
        if (w.size() != 2)
            return problem = "wait takes one time in ms", false;
        if (!duration(w[1], span))
            return problem = quoted(w[1]) + " is not a time in ms", false;
        time += span;
        c.what = command::pause;
        c.at = time;
        break;
    }
    case packed("key"): {
        c.what = command::keys;
        long value;
        if (w.size() == 2 && !whole(w[1], 0, 255, value)) {
            if (!namedbytes(w[1], c.text))
                return problem = "unknown key " + quoted(w[1]), false;
        } else {
            if (w.size() < 2 || w.size() > 3)
                return problem = "key takes a name or one or two values 0-255", false;
            for (std::size_t i = 1; i < w.size(); i++) {
                if (!whole(w[i], 0, 255, value))
                    return problem = quoted(w[i]) + " is not a key value 0-255", false;
                c.text.push_back(char(value));
            }
        }
        break;
    }
    case packed("shot"):
        if (w.size() != 2)
            return problem = "shot takes one file name", false;
        c.what = command::shot;
        c.text = w[1];
        break;
    case packed("press"):
    case packed("hold"):
    case packed("release"): {
        if (w.size() != 2)
            return problem = std::string(name) + " takes one of the pointer's keys", false;
        std::string_view k = w[1];
        c.shift = k.starts_with(shifted);
        if (c.shift)
            k.remove_prefix(shifted.size());
        for (const pointerkeyname& p : pointerkeynames)
            if (k == p.name)
                c.key = p.key;
        if (c.key == keypointer::key::other)
            return problem = "unknown pointer key " + quoted(w[1]), false;
        if (!namedbytes(k, c.text))
            c.text = " ";
        c.what = command::hostkey;
        c.pressed = word != packed("release");
        c.released = word != packed("hold");
        break;
    }
    case packed("undo"):
    case packed("redo"):
        if (w.size() != 1)
            return problem = std::string(name) + " takes nothing after it", false;
        c.what = word == packed("undo") ? command::undo : command::redo;
        break;
    default:
        if (const scriptwords::buttonword* b = button(word)) {
            if (w.size() != 1)
                return problem = std::string(name) + " takes nothing after it", false;
            c.what = command::buttons;
            c.bit = b->bit;
            c.pressed = b->pressed;
            return true;
        }
        if (name != "clipboard-in" && name != "clipboard-out")  // longer than a packed word
            return problem = "unknown command " + quoted(name), false;
        if (w.size() != 2)
            return problem = std::string(name) + " takes one file name", false;
        c.what = name == "clipboard-in" ? command::clipboardin : command::clipboardout;
        c.text = w[1];
    }
    if (time > longestscript)
        return problem = "the script lasts more than 24 hours of program time", false;
    return true;
}

// The bytes of eight (eight bytes in memory order) that are an LF, each as
// its high bit, the lowest exactly so: an LF is where a byte minus one
// borrows and was not high, and a false mark only ever lies above a true one.
std::uint64_t lfbytes(std::uint64_t eight)
{
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    const std::uint64_t diff = eight ^ (ones * '\n');
    return (diff - ones) & ~diff & highs;
}

}  // namespace

scripttext::~scripttext()
{
    if (fd >= 0)
        ::close(fd);
}

long scripttext::read(std::uint64_t at, char* to, std::size_t n) const
{
    if (fd < 0) {
        std::size_t k = at < memory.size() ? std::min(n, memory.size() - std::size_t(at)) : 0;
        std::memcpy(to, memory.data() + at, k);
        return long(k);
    }
    ssize_t k;
    do
        k = ::pread(fd, to, n, off_t(at));
    while (k < 0 && errno == EINTR);
    return long(k);
}

// A short line is found in the eight bytes at the buffer's position, read
// as one number (the buffer has room past the fetched bytes for that
// read), and that number is then its word too. A longer line that lies
// whole in the buffer is seen where it lies; any other is gathered.
inline bool cursor::line(std::string_view& out, bool& cut, std::uint64_t& word, std::string& error)
{
    static_assert(slack >= sizeof(std::uint64_t), "a line's first eight bytes are read at once");
    word = UINT64_MAX;
    cut = false;
    const char* const start = buffer.data() + pos;
    std::size_t skip = 0;  // bytes known to hold no LF
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t eight;
        std::memcpy(&eight, start, sizeof eight);
        if (const std::uint64_t lf = lfbytes(eight); lf != 0) {
            const std::size_t n = std::size_t(std::countr_zero(lf)) / 8;
            if (pos + n < len) {
                out = std::string_view(start, n);
                pos += n + 1;
                word = (eight & ((std::uint64_t(1) << (8 * n)) - 1)) | std::uint64_t(n) << 56;
                return true;
            }
        } else {
            skip = sizeof eight;
        }
    }
    if (pos + skip < len) {
        const char* stop = static_cast<const char*>(std::memchr(start + skip, '\n', len - pos - skip));
        if (stop && std::size_t(stop - start) <= longestline) {
            out = std::string_view(start, std::size_t(stop - start));
            pos += out.size() + 1;
            return true;
        }
    }
    return gather(out, cut, error);
}

// A line longer than the longest is taken to its end and kept cut. A line
// that runs past the buffer's end is gathered in last.
[[gnu::noinline]] bool cursor::gather(std::string_view& out, bool& cut, std::string& error)
{
    cut = false;
    last.clear();
    bool any = false;
    for (;;) {
        if (pos == len) {
            long k = text->read(offset, buffer.data(), block);
            if (k < 0) {
                error = std::string("cannot read the script: ") + std::strerror(errno);
                return false;
            }
            if (k == 0) {
                out = last;
                return any;
            }
            offset += std::uint64_t(k);
            pos = 0;
            len = std::size_t(k);
        }
        any = true;
        const char* start = buffer.data() + pos;
        const char* stop = static_cast<const char*>(std::memchr(start, '\n', len - pos));
        std::size_t n = stop ? std::size_t(stop - start) : len - pos;
        pos += n;
        if (stop && last.empty()) {
            pos++;
            out = std::string_view(start, std::min(n, longestline));
            cut = n > longestline;
            return true;
        }
        std::size_t room = longestline - std::min(longestline, last.size());
        last.append(start, std::min(n, room));
        cut = cut || n > room;
        if (stop) {
            pos++;
            out = last;
            return true;
        }
    }
}

// One line read: a button word alone, the most common, is taken at once;
// others are looked at in full.
[[gnu::always_inline]] inline cursor::outcome cursor::step(command& c, std::string& error)
{
    std::string_view line;
    bool cut;
    std::uint64_t word;
    if (!this->line(line, cut, word, error))
        return over;
    number++;
    if (const scriptwords::buttonword* b = button(word)) {
        blankcommand(c, clock);
        c.what = command::buttons;
        c.bit = b->bit;
        c.pressed = b->pressed;
        return made;
    }
    return take(line, cut, c, error);
}

bool cursor::next(command& c, std::string& error)
{
    error.clear();
    for (;;) {
        switch (step(c, error)) {
        case made:
            return true;
        case empty:
            break;
        case mistaken:
            return mistake(number, error);
        case over:
            return !error.empty() && mistake(number + 1, error);
        }
    }
}

bool cursor::skim(std::string& error)
{
    error.clear();
    command c;
    for (;;) {
        switch (step(c, error)) {
        case made:
        case empty:
            break;
        case mistaken:
            return mistake(number, error);
        case over:
            return error.empty() || mistake(number + 1, error);
        }
    }
}

// Kept out of step, as are take and gather, so that step stays small for
// the lines it takes itself.
[[gnu::noinline]] bool cursor::mistake(long line, std::string& error)
{
    error = "line " + std::to_string(line) + ": " + error;
    return false;
}

[[gnu::noinline]] cursor::outcome cursor::take(std::string_view line, bool cut, command& c, std::string& problem)
{
    if (number == 1 && line.starts_with(byteordermark))
        line.remove_prefix(byteordermark.size());
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);

    if (cut) {
        problem = "longer than " + std::to_string(longestline) + " bytes: " + quoted(line);
        return mistaken;
    }
    if (line.starts_with("type") && (line.size() == 4 || !alphanumeric(line[4]))) {
        if (line.size() < 5 || line[4] != ' ') {
            problem = "type takes a space and then the text";
            return mistaken;
        }
        blankcommand(c, clock);
        c.what = command::keys;
        c.text = line.substr(5);
        return made;
    }
    const wordlist w = words(line);
    if (w.empty())
        return empty;
    return oneline(w, clock, c, problem) ? made : mistaken;
}

bool parse(const std::string& text, script& out, std::string& error)
{
    out = {};
    cursor reading(std::make_shared<const scripttext>(text));
    command c;
    while (reading.next(c, error))
        out.commands.push_back(std::move(c));
    if (!error.empty()) {
        out = {};
        return false;
    }
    out.end = reading.time();
    return true;
}

}  // namespace replay
