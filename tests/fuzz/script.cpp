// The replay-script parser under arbitrary text. A script it takes is a
// list of at most one command a line, in the order of their times, each
// within the script's length, its coordinates, buttons and pointer keys in
// range; one it refuses names a line of the text and leaves nothing armed.
// The same text parses the same way twice.
#include <algorithm>
#include <string>

#include "frontends/replay/script.h"
#include "tests/fuzz/checks.h"
#include "tests/fuzz/harness.h"

namespace fuzz {

namespace {

void checkscript(const replay::script& s, long lines)
{
    require(long(s.commands.size()) <= lines, "more commands than lines");
    std::uint64_t previous = 0;
    for (const replay::command& c : s.commands) {
        require(c.at >= previous, "commands out of the order of their times");
        require(c.at + c.span <= s.end, "a command lasts past the end of its script");
        require(c.what != replay::command::glide || c.span > 0, "a glide that takes no time");
        require(c.x >= -1'000'000 && c.x <= 1'000'000 && c.y >= -1'000'000 && c.y <= 1'000'000,
                "a coordinate out of range");
        require(c.what != replay::command::buttons || c.bit == 1 || c.bit == 2 || c.bit == 4, "no such button");
        require(c.what != replay::command::hostkey || (c.key != keypointer::key::other && (c.pressed || c.released)),
                "a pointer key that is none or neither goes down nor up");
        previous = c.at;
    }
}

// The number N of an error that begins "line N: ".
long errorline(const std::string& error)
{
    if (!error.starts_with("line "))
        return 0;
    std::size_t colon = error.find(": ");
    if (colon == std::string::npos || colon == 5 || colon > 16)
        return 0;
    long n = 0;
    for (std::size_t i = 5; i < colon; i++) {
        if (error[i] < '0' || error[i] > '9')
            return 0;
        n = n * 10 + (error[i] - '0');
    }
    return n;
}

}  // namespace

int script(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    long lines = long(std::count(text.begin(), text.end(), '\n')) + 1;
    replay::script parsed, again;
    std::string error, error2;
    bool ok = replay::parse(text, parsed, error);
    require(replay::parse(text, again, error2) == ok && again.commands.size() == parsed.commands.size() &&
                again.end == parsed.end && (ok || error2 == error),
            "the same text parsed two ways");
    if (ok) {
        checkscript(parsed, lines);
    } else {
        long n = errorline(error);
        require(n >= 1 && n <= lines, "a refusal that names no line of the text");
        require(parsed.commands.empty() && parsed.end == 0, "a refused script left commands behind");
    }
    return 0;
}

}  // namespace fuzz
