// Clicks as short as a host makes them, kept for the program: a button let
// go before the program has polled it held for a few passes of its loop is
// reported held until it has been, so that a quick click or a touchpad tap,
// pressed and released between two polls, is never lost. Front ends that
// take in host events on their own (the window, the page) report buttons
// through it; a scripted run says exactly how long each press lasts and
// does not.
#pragma once

#include <cstdint>

class presses {
public:
    static constexpr unsigned seenpolls = 70;  // polls with a button held that make a press seen: two passes of the main loop
    static constexpr std::uint64_t longest = 50;  // ms after which a press counts as seen, polled or not

    int down(int bits, unsigned polls, std::uint64_t ms);  // buttons went down; the buttons to report
    int up(int bits, unsigned polls, std::uint64_t ms);    // buttons went up; the buttons to report
    int letgo(unsigned polls, std::uint64_t ms);           // let go the kept buttons now seen; the buttons to report
    bool keeping() const { return kept != 0; }             // a release waits for the program
    void clear() { held = kept = 0; }                      // nothing held, nothing kept

private:
    bool seen(int bit, unsigned polls, std::uint64_t ms) const;
    int held = 0;                     // buttons the host holds, in the driver's bits
    int kept = 0;                     // let go by the host, still reported held
    unsigned pressedpolls[3] = {};    // the driver's count of held polls when each button went down
    std::uint64_t pressedms[3] = {};  // and the time
};
