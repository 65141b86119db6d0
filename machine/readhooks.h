// The program's reads of the world outside the machine, heard by a layer
// above as they are made and, when it says so, answered by it in place of
// the world: the mouse driver's position polls, the keys, the clock that
// seeds the random numbers, and the delays between them. An aid that
// records sessions hears them; one that plays a recording answers them.
// The devices name no one: the hooks are set once, at static
// initialisation (aids/session.cpp attaches them), and called on the
// program's thread. With none set the devices answer from the front end.
#pragma once

#include <cstdint>

namespace readhooks {

struct poll {                  // the driver's answer to a position poll (function 3)
    std::uint16_t buttons, x, y;
    bool operator==(const poll&) const = default;
};

struct hooks {
    void (*polled)(poll& answer) = nullptr;          // each position poll: the driver's answer, which the hook may change
    bool (*key)(int& byte) = nullptr;                // before a key is waited for: true with the byte to give in place of the keyboard's
    void (*keyed)(int byte) = nullptr;               // the key byte the program got
    void (*clock)(std::uint64_t& seconds) = nullptr; // the clock read for a seed, in whole seconds, which the hook may change
    void (*delayed)(unsigned ms) = nullptr;          // a delay of the program has passed
};

void attach(const hooks& h);  // the hooks from now on
const hooks& attached();      // for the devices

}  // namespace readhooks
