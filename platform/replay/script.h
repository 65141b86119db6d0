// Replay scripts: the text of a script turned into timed commands, with the
// line of the first mistake when it cannot be.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace replay {

inline constexpr std::uint64_t nsperms = 1'000'000;  // program time is counted in nanoseconds

struct command {
    // move: the pointer jumps; glide: it goes there linearly; buttons: one is
    // pressed or released; keys: key bytes are queued; shot: the screen is
    // saved; pause: the end of a wait, which only makes the script last.
    enum kind { move, glide, buttons, keys, shot, pause };
    kind what = pause;
    std::uint64_t at = 0;   // script time at which it takes effect (a glide: where it starts), ns
    std::uint64_t span = 0; // a glide's length, ns
    int x = 0, y = 0;       // where a move or glide goes
    int bit = 0;            // buttons: the button's bit (1 left, 2 right, 4 middle)
    bool pressed = false;   // buttons: pressed or released
    std::string text;       // keys: the key bytes in order; shot: the file name
};

struct script {
    std::vector<command> commands;  // in the order of their times
    std::uint64_t end = 0;          // script time after the last line, ns
};

bool parse(const std::string& text, script& out, std::string& error);  // false with "line N: ..." in error

}  // namespace replay
