// A recorded session's lines read and written, and base64 for the bytes of
// the files it carries.
#include "aids/recordingformat.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "aids/scriptwords.h"

namespace recordingformat {

namespace {

constexpr std::uint64_t largest = 1'000'000'000'000;  // of a count, a time in ms or an identifier
// 2^53 is 9007199254740992, 16 digits, the longest value that number() has to let through.
constexpr std::uint64_t largestclock = 1ull << 53;    // seconds the clock may read
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// The next word of rest, taken off it.
std::string_view word(std::string_view& rest)
{
    // Blanks before the word are dropped but the one behind it stays in rest, which is how
    // readline and posted can check for the single space before a name. At the end of the line the
    // word is empty.
    while (!rest.empty() && blank(rest.front()))
        rest.remove_prefix(1);
    std::size_t n = 0;
    while (n < rest.size() && !blank(rest[n]))
        n++;
    std::string_view w = rest.substr(0, n);
    rest.remove_prefix(n);
    return w;
}

// A whole decimal word within lo to hi. from_chars stops at the first character that is no digit,
// so the test of end refuses \"12x\"; a sign is refused too. value may already be overwritten when
// the range test fails.
bool number(std::string_view w, std::uint64_t lo, std::uint64_t hi, std::uint64_t& value)
{
    if (w.empty() || w.size() > 16)
        return false;
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    return error == std::errc() && end == w.data() + w.size() && value >= lo && value <= hi;
}

// Unlike number(), this takes a minus sign, as the type is signed; the range is that of a signed
// 16-bit value.
bool coordinate(std::string_view w, int& value)
{
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    return !w.empty() && error == std::errc() && end == w.data() + w.size() && value >= -32768 && value <= 32767;
}

// What follows a command that takes only numbers: nothing, or a comment.
bool ended(std::string_view rest)
{
    // rest is this function's own copy, so the caller's view is not moved. A comment needs a blank
    // before it: in \"wait 5#x\" the word is \"5#x\", which number() refuses.
    while (!rest.empty() && blank(rest.front()))
        rest.remove_prefix(1);
    return rest.empty() || rest.front() == '#';
}

// The words of the numbers a command takes, every one of them there and nothing else but a comment.
bool numbers(std::string_view rest, std::initializer_list<std::uint64_t*> into, std::uint64_t lo, std::uint64_t hi)
{
    // Values are stored in the order of the list, and those before a bad word stay stored when
    // this returns false.
    for (std::uint64_t* v : into)
        if (!number(word(rest), lo, hi, *v))
            return false;
    return ended(rest);
}

// Either one key name alone or one or two byte values from 0 to 255: \"key 65\" gives the byte 65,
// \"key 0 59\" the two bytes 0 and 59. Names are tried first, and a name never pairs with a second
// word.
bool keys(std::string_view rest, std::string& bytes)
{
    std::string_view first = word(rest), second = word(rest);
    if (!ended(rest) || first.empty())
        return false;
    for (const scriptwords::namedkey& k : scriptwords::keys)
        if (second.empty() && first == k.name) {
            bytes.push_back(char(k.first));
            // A negative second marks a key that is a single byte.
            if (k.second >= 0)
                bytes.push_back(char(k.second));
            return true;
        }
    for (std::string_view w : {first, second}) {
        std::uint64_t value;
        if (w.empty())
            break;
        if (!number(w, 0, 255, value))
            return false;
        bytes.push_back(char(value));
    }
    return true;
}

// A name as a line holds it, its escapes undone; false if one is broken.
bool unnamed(std::string_view text, std::string& name)
{
    // Pairs of backslashes are taken from left to right, so \\\\x41 comes back as the four
    // characters \\x41 and not as a backslash and an A. A backslash before anything but another
    // backslash or x and two hex digits breaks the name, as does one at the end.
    name.clear();
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\\') {
            name += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            name += '\\';
            i++;
        } else {
            unsigned value = 0;
            // The escape fills i to i + 3, so i + 3 must lie inside the text before the digits are
            // read. Comparing ptr with the end demands both digits: \\x0A gives byte 10, \\x0G is
            // refused.
            if (i + 3 >= text.size() || text[i + 1] != 'x' ||
                std::from_chars(text.data() + i + 2, text.data() + i + 4, value, 16).ptr != text.data() + i + 4)
                return false;
            name += char(value);
            i += 3;
        }
    }
    return !name.empty();
}

// read ID NAME: ID a carry, - or !; the name all the rest after one space.
bool readline(std::string_view rest, line& l)
{
    std::string_view id = word(rest);
    // Just one space is taken off, so any further blanks belong to the name: in \"read 3  a\" it
    // is \" a\". A tab does not separate here.
    if (rest.size() < 2 || rest[0] != ' ' || !unnamed(rest.substr(1), l.text))
        return false;
    // Numbered carries start at 1, which keeps them apart from asitlies (0) and nofile (-1).
    std::uint64_t n;
    if (id == "-")
        l.id = asitlies;
    else if (id == "!")
        l.id = nofile;
    else if (number(id, 1, largest, n))
        l.id = long(n);
    else
        return false;
    return true;
}

}  // namespace

// l is reset but problem is not, so it must come in empty: the type branch takes its result from
// it. After a false return l may be partly filled and is not to be used. A blank line or comment
// succeeds with what left at nothing.
bool parse(std::string_view text, line& l, std::string& problem)
{
    l = {};
    // One carriage return goes, so that a file with CR LF line ends does not add a byte to the
    // text of type or to a name.
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    if (text.empty() || text.front() == '#')
        return true;
    // Handled before the line is split into words, because blanks and # in the text are keys as
    // well: \"type a #\" holds three bytes.
    if (text.starts_with("type ")) {
        l.what = line::keys;
        l.text = std::string(text.substr(5));
        if (l.text.empty())
            problem = "type takes a space and then the text";
        return problem.empty();
    }
    std::string_view rest = text;
    std::string_view name = word(rest);
    std::uint64_t a = 0;
    bool good = false;
    if (name == "polls") {
        l.what = line::polls;
        // MS may be left out, and l.ms then keeps the 0 it was reset to.
        std::string_view n = word(rest), ms = word(rest);
        good = number(n, 1, largest, l.count) && (ms.empty() || number(ms, 0, largest, l.ms)) && ended(rest);
    } else if (name == "move") {
        l.what = line::move;
        // && runs left to right, and each word() moves rest on, so X is read before Y.
        good = coordinate(word(rest), l.x) && coordinate(word(rest), l.y) && ended(rest);
    } else if (name == "wait") {
        l.what = line::wait;
        good = numbers(rest, {&l.ms}, 0, largest);
    } else if (name == "clock") {
        l.what = line::clock;
        good = numbers(rest, {&l.count}, 0, largestclock);
    } else if (name == "delays") {
        l.what = line::delays;
        good = numbers(rest, {&l.count}, 1, largest);
    } else if (name == "key") {
        l.what = line::keys;
        good = keys(rest, l.text);
    } else if (name == "shot") {
        l.what = line::shot;
        l.text = std::string(word(rest));
        good = !l.text.empty() && ended(rest);
    } else if (name == "undo" || name == "redo") {
        l.what = name == "undo" ? line::undo : line::redo;
        good = ended(rest);
    } else if (name == "posted") {
        l.what = line::posted;
        good = rest.size() > 1 && rest[0] == ' ' && unnamed(rest.substr(1), l.text);
    } else if (name == "carry") {
        l.what = line::carry;
        // Both numbers share one range in numbers(), wide enough for either; then the identifier
        // is held to at least 1 and the size to at most 2^32 bytes.
        good = numbers(rest, {&a, &l.count}, 0, largest) && a >= 1 && l.count <= (1ull << 32);
        l.id = long(a);
    } else if (name == "data") {
        l.what = line::data;
        // A data line with no word is accepted and gives empty text.
        l.text = std::string(word(rest));
        good = ended(rest);
    } else if (name == "read") {
        l.what = line::read;
        good = readline(rest, l);
    } else if (name == "restore") {
        l.what = line::restore;
        good = numbers(rest, {&a}, 1, largest);
        l.id = long(a);
    } else if (name == "recording") {
        l.what = line::recording;
        // Any version from 1 up parses; comparing it with version is left to the caller.
        good = numbers(rest, {&l.count}, 1, largest);
    } else {
        // Button words come from the table. If none matches, what is still nothing, and that is
        // how the unknown command is told apart below.
        for (const scriptwords::buttonword& w : scriptwords::buttons)
            if (name == w.name) {
                l.what = line::buttons;
                l.bit = w.bit;
                l.pressed = w.pressed;
                good = ended(rest);
            }
        if (l.what == line::nothing) {
            problem = "'" + std::string(name.substr(0, 30)) + "' is no command of a recording";
            return false;
        }
    }
    if (!good)
        problem = "'" + std::string(text.substr(0, 60)) + "' is not a " + std::string(name) + " line of a recording";
    return good;
}

// A byte from 33 to 126 is written as itself, so 104 gives \"type h\". Others go by name or by
// number, and number() on the way back takes only 0 to 255.
std::string keyline(int byte)
{
    if (byte > 32 && byte < 127)
        return std::string("type ") + char(byte);
    // Only names of single-byte keys will do, since the name of a two-byte key would be read back
    // as both bytes.
    for (const scriptwords::namedkey& k : scriptwords::keys)
        if (k.second < 0 && k.first == byte)
            return "key " + std::string(k.name);
    return "key " + std::to_string(byte);
}

// The reverse of unnamed(). Escaping the backslash itself keeps a name that happens to contain
// \\x41 from being read back as A, and escaping control bytes keeps a line end in a name from
// splitting the line.
std::string named(std::string_view name)
{
    std::string out;
    for (char c : name) {
        // Where char is signed, bytes from 128 up would be negative and pass for control bytes; as
        // unsigned they go through unchanged.
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (b < 32 || b == 127) {
            // Room for the backslash, x, two digits and the closing zero.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", b);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string buttonlines(int before, int after)
{
    std::string out;
    // A word is written when its button's bit changed and the new state is the one it names. The
    // lines follow the table's order, and equal sets give an empty string.
    for (const scriptwords::buttonword& w : scriptwords::buttons)
        if ((before & w.bit) != (after & w.bit) && bool(after & w.bit) == w.pressed)
            out += std::string(w.name) + "\n";
    return out;
}

std::string base64(const std::uint8_t* bytes, std::size_t n)
{
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    // Three bytes make 24 bits, cut into four characters of 6 bits each. The bytes 0x48 0x69 make
    // the group 0x486900, whose parts are 18, 6 and 36: \"SGk\", with one = for the missing third
    // byte.
    for (std::size_t i = 0; i < n; i += 3) {
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < n)
            group |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < n)
            group |= bytes[i + 2];
        out += alphabet[group >> 18 & 63];
        out += alphabet[group >> 12 & 63];
        out += i + 1 < n ? alphabet[group >> 6 & 63] : '=';
        out += i + 2 < n ? alphabet[group & 63] : '=';
    }
    return out;
}

bool unbase64(std::string_view text, std::vector<std::uint8_t>& out)
{
    // Built at compile time: each character's place in alphabet, and -1 for the rest, = included.
    static constexpr std::array<int, 256> value = [] {
        std::array<int, 256> v{};
        v.fill(-1);
        for (std::size_t i = 0; i < alphabet.size(); i++)
            v[std::size_t(alphabet[i])] = int(i);
        return v;
    }();
    // Text is taken in whole groups of four; blanks and line ends are not skipped but refused.
    if (text.size() % 4 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; k++) {
            char c = text[i + std::size_t(k)];
            bool last = i + 4 == text.size();
            // Padding may stand only in the last two places of the last group, and once it begins
            // nothing else may follow: \"SGk=\" and \"SG==\" pass, \"SG=k\" does not.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                pad++;
            } else if (pad > 0 || (v[k] = value[static_cast<unsigned char>(c)]) < 0) {
                return false;
            }
        }
        std::uint32_t group = std::uint32_t(v[0]) << 18 | std::uint32_t(v[1]) << 12 | std::uint32_t(v[2]) << 6 | v[3];
        // Each = drops one byte: none gives three, one gives two, two give one. Bytes are appended
        // as groups are read, so those of earlier groups stay in out when a later one is refused.
        out.push_back(std::uint8_t(group >> 16));
        if (pad < 2)
            out.push_back(std::uint8_t(group >> 8));
        if (pad < 1)
            out.push_back(std::uint8_t(group));
    }
    return true;
}

}  // namespace recordingformat
