// The tone player under arbitrary files: the tune lasts 150 ms for each note
// up to and with the first "/", or to the end of the file, and the speaker
// is silent afterwards. A file of more than 400 notes is no tune: nothing
// sounds and no time passes.
#include "frontends/replay/replay.h"
#include "player/player.h"
#include "tests/fuzz/checks.h"
#include "tests/fuzz/harness.h"

namespace fuzz {

namespace {

constexpr long longesttune = 400;

// Notes of the file read as a text stream: CR dropped, Ctrl-Z its end,
// white space skipped, the first "/" the last note.
long notes(const std::uint8_t* data, std::size_t size)
{
    long count = 0;
    for (std::size_t i = 0; i < size; i++) {
        int c = data[i];
        if (c == 26)
            break;
        if ((c >= 9 && c <= 13) || c == 32)
            continue;
        count++;
        if (c == '/')
            break;
    }
    return count;
}

}  // namespace

int music(const std::uint8_t* data, std::size_t size)
{
    long count = notes(data, size);
    if (count > longesttune)
        count = 0;
    writeinput("tune.snd", data, size);
    replay::begin("");
    tavrin::music("tune.snd");
    require(replay::now() == 150.0 * double(count), "the tune did not last 150 ms a note");
    const auto& tones = replay::tones();
    require(tones.empty() || tones.back().hz == 0, "the speaker still sounds after the tune");
    return 0;
}

}  // namespace fuzz
