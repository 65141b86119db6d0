// The tone player: every character of a tone file that is not white space is
// a note of (code × 10) Hz for 150 ms, back to back, up to and with the first "/";
// at most 400 notes.
#include "player/player.h"

#include <array>
#include <cstdint>
#include <string>

#include "machine/clock.h"
#include "machine/assets.h"
#include "machine/dosfile.h"
#include "machine/speaker.h"

namespace tavrin {

namespace {

// The code as a signed byte, times ten in 16 bits, read back unsigned:
// codes 128-255 come out as tens of kilohertz.
unsigned frequency(int c)
{
    return std::uint16_t(std::int16_t(std::int8_t(c) * 10));
}

}  // namespace

// A file that ends before its "/" ends the tune there. A file of more notes
// than a minute of music is not a tune: it is refused whole, in silence.
void music(const char* filename)
{
    constexpr int longest = 400;
    std::string path = findasset(filename);
    dosfile f;
    if (path.empty() || !f.open(path.c_str(), dosfile::readtext))
        return;
    std::array<int, longest> notes;
    int count = 0;
    for (int c = '*'; c != '/';) {
        c = f.getskip();
        if (c < 0)
            break;
        if (count == longest)
            return;
        notes[std::size_t(count++)] = c;
    }
    for (int k = 0; k < count; k++) {
        sound(frequency(notes[std::size_t(k)]));
        delay(150);
        nosound();
    }
}

}  // namespace tavrin
