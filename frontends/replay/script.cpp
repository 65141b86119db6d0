// The script parser: one command per line, '#' to the line end a comment
// (except in the text of type), blank lines ignored, a UTF-8 byte-order
// mark before the first line taken for what it is; script time advances only
// by wait and by a move with a duration.
#include "frontends/replay/script.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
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

constexpr bool is(std::uint64_t word, std::string_view name)
{
    return word == packed(name);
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
    std::size_t i = 0;
    while (i < line.size() && line[i] != '#') {
        while (i < line.size() && blank(line[i]))
            i++;
        std::size_t start = i;
        while (i < line.size() && !blank(line[i]) && line[i] != '#')
            i++;
        if (i > start) {
            if (out.count < wordlist::kept)
                out.word[out.count] = line.substr(start, i - start);
            out.count++;
        }
    }
    return out;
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

// Milliseconds, decimals allowed, turned into nanoseconds. The C library
// reads the number from a terminated copy, on the stack unless it is long.
bool duration(std::string_view word, std::uint64_t& ns)
{
    int digits = 0, dots = 0;
    for (char c : word) {
        if (c >= '0' && c <= '9')
            digits++;
        else if (c == '.')
            dots++;
        else
            return false;
    }
    if (digits == 0 || dots > 1)
        return false;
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

// One line without its comment, as a command; "" or the reason it is not one.
std::string oneline(const wordlist& w, std::uint64_t& time, command& c)
{
    const std::string_view name = w[0];
    const std::uint64_t word = packed(name);
    blankcommand(c, time);
    if (is(word, "move")) {
        long x, y;
        if (w.size() < 3 || w.size() > 4)
            return "move takes X Y and an optional time in ms";
        if (!whole(w[1], -farthest, farthest, x) || !whole(w[2], -farthest, farthest, y))
            return "move needs whole-number coordinates";
        c.x = int(x);
        c.y = int(y);
        c.what = command::move;
        if (w.size() == 4) {
            if (!duration(w[3], c.span))
                return quoted(w[3]) + " is not a time in ms";
            if (c.span > 0)
                c.what = command::glide;
            time += c.span;
        }
    } else if (is(word, "wait")) {
        std::uint64_t span;
        if (w.size() != 2)
            return "wait takes one time in ms";
        if (!duration(w[1], span))
            return quoted(w[1]) + " is not a time in ms";
        time += span;
        c.what = command::pause;
        c.at = time;
    } else if (is(word, "key")) {
        c.what = command::keys;
        long value;
        if (w.size() == 2 && !whole(w[1], 0, 255, value)) {
            if (!namedbytes(w[1], c.text))
                return "unknown key " + quoted(w[1]);
        } else {
            if (w.size() < 2 || w.size() > 3)
                return "key takes a name or one or two values 0-255";
            for (std::size_t i = 1; i < w.size(); i++) {
                if (!whole(w[i], 0, 255, value))
                    return quoted(w[i]) + " is not a key value 0-255";
                c.text.push_back(char(value));
            }
        }
    } else if (is(word, "shot")) {
        if (w.size() != 2)
            return "shot takes one file name";
        c.what = command::shot;
        c.text = w[1];
    } else if (name == "clipboard-in" || name == "clipboard-out") {  // longer than a packed word
        if (w.size() != 2)
            return std::string(name) + " takes one file name";
        c.what = name == "clipboard-in" ? command::clipboardin : command::clipboardout;
        c.text = w[1];
    } else if (is(word, "press") || is(word, "hold") || is(word, "release")) {
        if (w.size() != 2)
            return std::string(name) + " takes one of the pointer's keys";
        std::string_view k = w[1];
        c.shift = k.starts_with(shifted);
        if (c.shift)
            k.remove_prefix(shifted.size());
        for (const pointerkeyname& p : pointerkeynames)
            if (k == p.name)
                c.key = p.key;
        if (c.key == keypointer::key::other)
            return "unknown pointer key " + quoted(w[1]);
        if (!namedbytes(k, c.text))
            c.text = " ";
        c.what = command::hostkey;
        c.pressed = !is(word, "release");
        c.released = !is(word, "hold");
    } else if (is(word, "undo") || is(word, "redo")) {
        if (w.size() != 1)
            return std::string(name) + " takes nothing after it";
        c.what = is(word, "undo") ? command::undo : command::redo;
    } else {
        for (std::size_t k = 0; k < scriptwords::buttons.size(); k++)
            if (word == buttonwords[k]) {
                const scriptwords::buttonword& b = scriptwords::buttons[k];
                if (w.size() != 1)
                    return std::string(name) + " takes nothing after it";
                c.what = command::buttons;
                c.bit = b.bit;
                c.pressed = b.pressed;
                return "";
            }
        return "unknown command " + quoted(name);
    }
    if (time > longestscript)
        return "the script lasts more than 24 hours of program time";
    return "";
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

// A line longer than the longest is taken to its end and kept cut. A line
// that lies whole in the buffer is seen where it lies; one that runs past
// its end is gathered in last.
bool cursor::line(std::string_view& out, bool& cut, std::string& error)
{
    cut = false;
    last.clear();
    bool any = false;
    for (;;) {
        if (pos == len) {
            long k = text->read(offset, buffer.data(), buffer.size());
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

bool cursor::next(command& c, std::string& error)
{
    error.clear();
    bool cut;
    std::string_view line;
    while (this->line(line, cut, error)) {
        number++;
        if (number == 1 && line.starts_with(byteordermark))
            line.remove_prefix(byteordermark.size());
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        while (!line.empty() && blank(line.front()))
            line.remove_prefix(1);

        std::string problem;
        bool made = false;
        if (cut) {
            problem = "longer than " + std::to_string(longestline) + " bytes: " + quoted(line);
        } else if (line.size() >= 4 && is(packed(line.substr(0, 4)), "type") && (line.size() == 4 || !std::isalnum((unsigned char)line[4]))) {
            if (line.size() < 5 || line[4] != ' ')
                problem = "type takes a space and then the text";
            else
                blankcommand(c, clock), c.what = command::keys, c.text = line.substr(5), made = true;
        } else {
            const wordlist w = words(line);
            if (!w.empty())
                problem = oneline(w, clock, c), made = problem.empty();
        }
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        if (made)
            return true;
    }
    if (!error.empty())
        error = "line " + std::to_string(number + 1) + ": " + error;
    return false;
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
