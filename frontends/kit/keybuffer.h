// The PC's keyboard buffer, as a front end fills it from its host's keys:
// up to 15 keystrokes, each a byte or 0 and a scan code, handed to getch one
// byte at a time. It takes no lock: a front end with threads guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

struct keystroke {
    int length = 0;                  // 0 for a key that gives nothing, 1 for a byte, 2 for 0 and a scan code
    std::uint8_t bytes[2] = {0, 0};
};

class keybuffer {
public:
    static constexpr std::size_t room = 15;  // keystrokes held, as on a PC; one more is dropped

    bool put(const keystroke& key);  // false when the key gives nothing or the buffer is full
    bool ready() const { return second >= 0 || !strokes.empty(); }  // whether take() has a byte
    bool take(int& byte);            // the next byte for getch; false when there is none

private:
    std::deque<keystroke> strokes;
    int second = -1;                 // the scan code still to come after a 0
};
