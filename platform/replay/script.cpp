// The script parser: one command per line, '#' to the line end a comment
// (except in the text of type), blank lines ignored; script time advances
// only by wait and by a move with a duration.
#include "platform/replay/script.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace replay {
namespace {

// Parsing is one pass over the text with a running time in nanoseconds. parse cuts out each line
// and handles type itself; other lines are split by words and go to oneline, which checks them,
// stamps a command with the time and appends it. As the time never goes back, the commands end up
// in time order, which the runner needs because it stops at the first one not yet due. The first
// mistake empties the result.
constexpr double longest = 1e9;               // ms that one wait or move may take
// One line adds at most 1e15 ns (longest), so a sum checked after each addition stays far below
// what 64 bits hold.
constexpr std::uint64_t latest = 1'000'000'000'000'000'000ull;  // ns a whole script may last
constexpr int farthest = 1'000'000;           // a coordinate's largest size

// A key with first 0 arrives as two bytes, read one after the other: up is 0, then 72.
struct namedkey {
    std::string_view name;
    int first, second;  // second -1: a single byte
};

constexpr std::array<namedkey, 24> keynames{{
    {"enter", 13, -1}, {"backspace", 8, -1}, {"escape", 27, -1}, {"tab", 9, -1},
    {"up", 0, 72},     {"down", 0, 80},      {"left", 0, 75},    {"right", 0, 77},
    {"home", 0, 71},   {"end", 0, 79},       {"pgup", 0, 73},    {"pgdn", 0, 81},
    {"ins", 0, 82},    {"del", 0, 83},       {"f1", 0, 59},      {"f2", 0, 60},
    {"f3", 0, 61},     {"f4", 0, 62},        {"f5", 0, 63},      {"f6", 0, 64},
    {"f7", 0, 65},     {"f8", 0, 66},        {"f9", 0, 67},      {"f10", 0, 68},
}};

// Each button has its own bit, so the runner can set or clear one while others stay held.
struct buttonword {
    std::string_view name;
    int bit;
    bool pressed;
};

constexpr std::array<buttonword, 6> buttonwords{{
    {"down", 1, true}, {"up", 1, false}, {"rdown", 2, true},
    {"rup", 2, false}, {"mdown", 4, true}, {"mup", 4, false},
}};

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

std::vector<std::string> words(std::string_view line)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            i++;
        std::size_t start = i;
        while (i < line.size() && !blank(line[i]))
            i++;
        // Trailing blanks leave i at start, so no empty word is made and oneline can rely on w[0].
        if (i > start)
            out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// A whole decimal number within [lo, hi], optionally signed.
bool whole(const std::string& word, long lo, long hi, long& value)
{
    // A lone "-" has no digits after the sign and is refused, as is a leading "+".
    std::size_t i = word[0] == '-' ? 1 : 0;
    if (i == word.size() || word.size() > 12)
        return false;
    for (std::size_t k = i; k < word.size(); k++)
        if (word[k] < '0' || word[k] > '9')
            return false;
    value = std::strtol(word.c_str(), nullptr, 10);
    return value >= lo && value <= hi;
}

// Milliseconds, decimals allowed, turned into nanoseconds.
bool duration(const std::string& word, std::uint64_t& ns)
{
    // Signs and exponents are refused, so a time cannot be negative; "5." and ".5" both pass.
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
    double ms = std::strtod(word.c_str(), nullptr);
    // A digit string too long for a double becomes infinity and is refused here, before the
    // conversion to an integer.
    if (!(ms <= longest))
        return false;
    // Rounding keeps decimals exact to the nanosecond: 0.5 becomes 500000.
    ns = std::uint64_t(std::llround(ms * double(nsperms)));
    return true;
}

// One line without its comment, as a command; "" or the reason it is not one.
std::string oneline(const std::vector<std::string>& w, std::uint64_t& time, script& out)
{
    const std::string& name = w[0];
    command c;
    c.at = time;
    if (name == "move") {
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
                return "'" + w[3] + "' is not a time in ms";
            // A move with time 0 stays a jump, since the runner divides by a glide's span.
            if (c.span > 0)
                c.what = command::glide;
            // The glide keeps its starting time while the next line starts at its end: at 100 ms,
            // a move taking 50 is stamped 100 and the next command 150.
            time += c.span;
        }
    } else if (name == "wait") {
        std::uint64_t span;
        if (w.size() != 2)
            return "wait takes one time in ms";
        if (!duration(w[1], span))
            return "'" + w[1] + "' is not a time in ms";
        time += span;
        c.what = command::pause;
        // Stamped with the end of the wait, so a final wait keeps the script unfinished until it
        // has passed.
        c.at = time;
    } else if (name == "key") {
        c.what = command::keys;
        long value;
        // A single word that is a number from 0 to 255 is taken as a byte; anything else is looked
        // up as a name, so "key 300" is reported as an unknown key.
        if (w.size() == 2 && !whole(w[1], 0, 255, value)) {
            for (const namedkey& k : keynames)
                if (w[1] == k.name) {
                    c.text.push_back(char(k.first));
                    if (k.second >= 0)
                        c.text.push_back(char(k.second));
                }
            if (c.text.empty())
                return "unknown key '" + w[1] + "'";
        } else {
            if (w.size() < 2 || w.size() > 3)
                return "key takes a name or one or two values 0-255";
            for (std::size_t i = 1; i < w.size(); i++) {
                if (!whole(w[i], 0, 255, value))
                    return "'" + w[i] + "' is not a key value 0-255";
                // Values above 127 may turn negative in a char; host::key converts them back
                // through unsigned char.
                c.text.push_back(char(value));
            }
        }
    } else if (name == "shot") {
        if (w.size() != 2)
            return "shot takes one file name";
        c.what = command::shot;
        c.text = w[1];
    } else {
        for (const buttonword& b : buttonwords)
            if (name == b.name) {
                if (w.size() != 1)
                    return name + " takes nothing after it";
                c.what = command::buttons;
                c.bit = b.bit;
                c.pressed = b.pressed;
                // Returning early skips the length check below, which is harmless to the order as
                // a button takes no script time.
                out.commands.push_back(c);
                return "";
            }
        return "unknown command '" + name + "'";
    }
    if (time > latest)
        return "the script lasts too long";
    out.commands.push_back(c);
    return "";
}

}  // namespace

bool parse(const std::string& text, script& out, std::string& error)
{
    out = {};
    std::uint64_t time = 0;
    std::size_t start = 0;
    // Blank and comment lines count too, so the number in an error matches the script's text.
    for (int number = 1; start < text.size(); number++) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        std::string_view line(text.data() + start, stop - start);
        start = stop + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Only leading blanks go; trailing ones stay because they may belong to the text of type.
        while (!line.empty() && blank(line.front()))
            line.remove_prefix(1);

        std::string problem;
        // Tested before comments are cut, so a '#' is typed as it stands. A letter or digit
        // straight after, as in "typed", makes it another word for oneline to judge.
        if (line.starts_with("type") && (line.size() == 4 || !std::isalnum((unsigned char)line[4]))) {
            if (line.size() < 5 || line[4] != ' ')
                problem = "type takes a space and then the text";
            else
                out.commands.push_back({.what = command::keys, .at = time, .text = std::string(line.substr(5))});
        } else {
            std::vector<std::string> w = words(line.substr(0, line.find('#')));
            if (!w.empty())
                problem = oneline(w, time, out);
        }
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            out = {};
            return false;
        }
    }
    out.end = time;
    return true;
}

}  // namespace replay
