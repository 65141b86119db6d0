// The script parser: each command, its arguments, comments and times, and
// mistakes reported with their line.
#include <gtest/gtest.h>

#include <string>

#include "frontends/replay/script.h"

namespace {

using namespace std::string_literals;

// The parsed commands in a short form: kind, arguments and time in ms.
std::string listed(const std::string& text)
{
    // Both hold the parser's results and start empty on each call, so no case can see commands or
    // an error left by the case before it.
    replay::script s;
    std::string error;
    // A failed parse returns the message alone. Commands read before the mistake are not listed,
    // so an error case has to match the message and its line number exactly.
    if (!replay::parse(text, s, error))
        return "error " + error;
    std::string out;
    // Turns nanoseconds into the shortest decimal in ms, so the tables can say 12.5 or 10. The
    // division is done in double to keep the fraction.
    auto ms = [](std::uint64_t ns) {
        std::string t = std::to_string(double(ns) / replay::nsperms);
        // std::to_string gives six decimals, so 12500000 ns comes as "12.500000" and is cut to
        // "12.5". The point stops the search for zeros: "10.000000" becomes "10." and keeps the
        // zero of its ten.
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.')
            t.pop_back();
        return t;
    };
    for (const replay::command& c : s.commands) {
        // There is no default, so a kind added to the parser but not here would show up as a bare
        // time with no name.
        switch (c.what) {
        case replay::command::move:
            out += "move " + std::to_string(c.x) + " " + std::to_string(c.y);
            break;
        // The time after "over" is how long the glide lasts; the one after "@" is when it starts.
        case replay::command::glide:
            out += "glide " + std::to_string(c.x) + " " + std::to_string(c.y) + " over " + ms(c.span);
            break;
        // The number is a mask with one bit per button, not an index: down gives 1, rdown 2 and
        // mdown 4.
        case replay::command::buttons:
            out += std::string(c.pressed ? "press " : "release ") + std::to_string(c.bit);
            break;
        case replay::command::keys:
            out += "keys";
            // Goes by the string's length, so the 0 that leads a two-byte key is listed too.
            // Without the cast, 255 would print as -1 where char is signed.
            for (char k : c.text)
                out += " " + std::to_string(static_cast<unsigned char>(k));
            break;
        case replay::command::shot:
            out += "shot " + c.text;
            break;
        case replay::command::pause:
            out += "pause";
            break;
        case replay::command::undo:
            out += "undo";
            break;
        case replay::command::redo:
            out += "redo";
            break;
        case replay::command::clipboardin:
            out += "clipboard-in " + c.text;
            break;
        case replay::command::clipboardout:
            out += "clipboard-out " + c.text;
            break;
        // The two edges are separate flags: press sets both, hold only down and release only up.
        // What the key types is listed in all three cases.
        case replay::command::hostkey:
            out += std::string("hostkey ") + std::to_string(int(c.key)) + (c.shift ? " shift" : "") +
                   (c.pressed ? " down" : "") + (c.released ? " up" : "") + " typing";
            for (char k : c.text)
                out += " " + std::to_string(static_cast<unsigned char>(k));
            break;
        }
        // Every command ends in "; ", the last one included, so the end time can follow directly
        // and an empty script gives just "end @0".
        out += " @" + ms(c.at) + "; ";
    }
    return out + "end @" + ms(s.end);
}

// Times add up through a script. In "wait 10, move 0 0 5, down, wait .25" the pause is stamped
// with its end, 10; the glide starts at 10 and moves the clock to 15, where the press falls; the
// last pause ends at 15.25. A move with time 0 is a plain move, not a glide.
TEST(Script, Commands)
{
    struct {
        // A C string ends at its first NUL, so a script holding one can't be written in this
        // table; the table of mistakes uses std::string for that.
        const char* text;
        const char* parsed;
    } cases[] = {
        {"", "end @0"},
        {"move 10 20", "move 10 20 @0; end @0"},
        {"move -5 700 12.5", "glide -5 700 over 12.5 @0; end @12.5"},
        {"move 1 2 0", "move 1 2 @0; end @0"},
        {"wait 2.5\ndown\nup\nrdown\nrup\nmdown\nmup",
         "pause @2.5; press 1 @2.5; release 1 @2.5; press 2 @2.5; release 2 @2.5; press 4 @2.5; release 4 @2.5; end @2.5"},
        {"wait 10\nmove 0 0 5\ndown\nwait .25", "pause @10; glide 0 0 over 5 @10; press 1 @15; pause @15.25; end @15.25"},
        {"type a b#c ", "keys 97 32 98 35 99 32 @0; end @0"},
        {"type  x", "keys 32 120 @0; end @0"},
        {"shot out.png", "shot out.png @0; end @0"},
        {"  # a note\n\n\tmove 1 1   # there\r\nwait 3\r\n", "move 1 1 @0; pause @3; end @3"},
        {"key 0 75\nkey 255\nkey 7", "keys 0 75 @0; keys 255 @0; keys 7 @0; end @0"},
        // A UTF-8 byte-order mark before the first line is no part of it.
        {"\xEF\xBB\xBFmove 1 2\n", "move 1 2 @0; end @0"},
        {"\xEF\xBB\xBFtype x", "keys 120 @0; end @0"},
        {"wait 86400000", "pause @86400000; end @86400000"},
        {"wait 4\nundo\nredo # again", "pause @4; undo @4; redo @4; end @4"},
        {"wait 1\nclipboard-in a.png\nclipboard-out b.png", "pause @1; clipboard-in a.png @1; clipboard-out b.png @1; end @1"},
        // The pointer's keys: left 1, right 2, up 3, down 4, space 5, enter 6, and what each types.
        {"press left\npress shift+up\nhold space\nrelease space\npress enter",
         "hostkey 1 down up typing 0 75 @0; hostkey 3 shift down up typing 0 72 @0; hostkey 5 down typing 32 @0; "
         "hostkey 5 up typing 32 @0; hostkey 6 down up typing 13 @0; end @0"},
        {"hold shift+right\nrelease down", "hostkey 2 shift down typing 0 77 @0; hostkey 4 up typing 0 80 @0; end @0"},
    };
    for (auto& c : cases)
        EXPECT_EQ(listed(c.text), c.parsed) << c.text;
}

// The script is fetched 64 KiB at a time. Short lines and a last line
// without its LF across the end of a fetch are read whole wherever that
// end falls; past the last fetch lie bytes of the one before, LFs among
// them, which are no part of the script.
TEST(Script, LinesAcrossTheEndOfAFetchAreReadWhole)
{
    // Has to equal the parser's fetch size. With another value the end of a fetch would fall in
    // the filler and the test would pass without trying anything.
    constexpr std::size_t fetched = 65536;
    const std::string tail = "down\nup\nrdown\nmup\nkey 7\nup";
    // The first fetch takes in shift bytes of what follows the filler. The tail has 26 bytes and
    // "\njump" adds 5, so going up to 34 puts the end at each byte of both texts and a little
    // beyond.
    for (std::size_t shift = 1; shift <= tail.size() + 8; shift++) {
        // These line feeds open the first fetch. At most 30 bytes are left for the second, so some
        // of them still lie right behind its data if the buffer is reused.
        std::string text(64, '\n');
        // One long comment fills the rest and yields no command. With shift 1 it has 65469 dashes,
        // which keeps the line under the parser's limit of 65536 bytes.
        text += "#" + std::string(fetched - shift - text.size() - 2, '-') + "\n";
        ASSERT_EQ(text.size(), fetched - shift);
        // The tail's last "up" has no line feed, so its release is listed only if the end of the
        // script also ends a line.
        EXPECT_EQ(listed(text + tail),
                  "press 1 @0; release 1 @0; press 2 @0; release 4 @0; keys 7 @0; release 1 @0; end @0")
            << "the fetch ends " << shift << " bytes before the tail's end";
        EXPECT_EQ(listed(text + tail + "\njump"), "error line 72: unknown command 'jump'") << shift;
    }
}

// Keys with a character of their own give one byte; the arrows, function keys and the like give 0
// and then a second byte.
TEST(Script, KeyNames)
{
    struct {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"enter", "13"},   {"backspace", "8"}, {"escape", "27"}, {"tab", "9"},    {"up", "0 72"},
        {"down", "0 80"},  {"left", "0 75"},   {"right", "0 77"}, {"home", "0 71"}, {"end", "0 79"},
        {"pgup", "0 73"},  {"pgdn", "0 81"},   {"ins", "0 82"},  {"del", "0 83"},  {"f1", "0 59"},
        {"f5", "0 63"},    {"f10", "0 68"},
    };
    for (auto& c : cases)
        EXPECT_EQ(listed(std::string("key ") + c.name), std::string("keys ") + c.bytes + " @0; end @0") << c.name;
}

TEST(Script, MistakesNameTheirLine)
{
    struct {
        // Holds its length, so the literals with the s suffix keep their NUL bytes; without the
        // suffix the text would stop there.
        std::string text;
        std::string error;
    } cases[] = {
        {"jump 1 2", "line 1: unknown command 'jump'"},
        {"move 1", "line 1: move takes X Y and an optional time in ms"},
        {"\nmove a b", "line 2: move needs whole-number coordinates"},
        {"move 1 2 3 4", "line 1: move takes X Y and an optional time in ms"},
        {"move 1 2 -3", "line 1: '-3' is not a time in ms"},
        {"move 99999999 0", "line 1: move needs whole-number coordinates"},
        {"wait", "line 1: wait takes one time in ms"},
        {"wait -1", "line 1: '-1' is not a time in ms"},
        {"wait 1e3", "line 1: '1e3' is not a time in ms"},
        {"wait 1.2.3", "line 1: '1.2.3' is not a time in ms"},
        {"wait 0x10", "line 1: '0x10' is not a time in ms"},
        {"wait 1 2", "line 1: wait takes one time in ms"},
        {"wait 1000000001", "line 1: '1000000001' is not a time in ms"},
        {"key", "line 1: key takes a name or one or two values 0-255"},
        {"key nope", "line 1: unknown key 'nope'"},
        {"key 256", "line 1: unknown key '256'"},
        {"key 1 2 3", "line 1: key takes a name or one or two values 0-255"},
        {"key -1", "line 1: unknown key '-1'"},
        {"down now", "line 1: down takes nothing after it"},
        {"shot", "line 1: shot takes one file name"},
        {"shot a b", "line 1: shot takes one file name"},
        {"type", "line 1: type takes a space and then the text"},
        {"type\tx", "line 1: type takes a space and then the text"},
        {"# fine\n\nwait 5\r\nmove 1 2 3 4", "line 4: move takes X Y and an optional time in ms"},
        {"Move 1 2", "line 1: unknown command 'Move'"},
        {"wait 1\n\xEF\xBB\xBFwait 1", "line 2: unknown command '\xEF\xBB\xBFwait'"},
        // At most 60 characters of the line, control bytes and NUL shown as codes.
        {"wait 1\x01\x7F", "line 1: '1\\x01\\x7F' is not a time in ms"},
        {"wait 1x\0"s, "line 1: '1x\\x00' is not a time in ms"},
        {"key a\0b"s, "line 1: unknown key 'a\\x00b'"},
        {"type " + std::string(65536, 'a'), "line 1: longer than 65536 bytes: 'type " + std::string(55, 'a') + "...'"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
         "line 1: unknown command 'abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefgh...'"},
        // A script lasts at most 24 hours; a line is at most 64 KiB.
        {"wait 86400000\nwait 0.001", "line 2: the script lasts more than 24 hours of program time"},
        {"move 1 1 86400000.001", "line 1: the script lasts more than 24 hours of program time"},
        {"undo 2", "line 1: undo takes nothing after it"},
        {"press", "line 1: press takes one of the pointer's keys"},
        {"hold a", "line 1: unknown pointer key 'a'"},
        {"press left\nhold a", "line 2: unknown pointer key 'a'"},  // nothing of the line before is taken for it
        {"release shift+", "line 1: unknown pointer key 'shift+'"},
        {"press ctrl+left", "line 1: unknown pointer key 'ctrl+left'"},
        {"press left right", "line 1: press takes one of the pointer's keys"},
        {"redo x", "line 1: redo takes nothing after it"},
        {"clipboard-in", "line 1: clipboard-in takes one file name"},
        {"clipboard-out a.png b.png", "line 1: clipboard-out takes one file name"},
    };
    for (auto& c : cases) {
        std::string got = listed(c.text);
        // The label is cut to 80 characters because one case is 65541 bytes long and would flood
        // the output if it failed.
        EXPECT_EQ(got, "error " + c.error) << c.text.substr(0, 80);
    }
}

}  // namespace
