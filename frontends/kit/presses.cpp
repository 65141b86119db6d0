// Keeping a short press until the program has seen it.
#include "frontends/kit/presses.h"

namespace {

constexpr int buttons = 3;  // left, right, middle: bits 0-2

}  // namespace

int presses::down(int bits, unsigned polls, std::uint64_t ms)
{
    for (int b = 0; b < buttons; b++) {
        if (bits & (1 << b)) {
            pressedpolls[b] = polls;
            pressedms[b] = ms;
        }
    }
    held |= bits;
    // Pressed again, a button is simply held; a bit left in kept would still report it after its
    // next release, even one already seen, until letgo.
    kept &= ~bits;
    return held | kept;
}

int presses::up(int bits, unsigned polls, std::uint64_t ms)
{
    held &= ~bits;
    for (int b = 0; b < buttons; b++) {
        const int bit = 1 << b;
        if ((bits & bit) && !seen(b, polls, ms))
            kept |= bit;
    }
    return held | kept;
}

int presses::letgo(unsigned polls, std::uint64_t ms)
{
    for (int b = 0; b < buttons; b++) {
        if ((kept & (1 << b)) && seen(b, polls, ms))
            kept &= ~(1 << b);
    }
    return held | kept;
}

bool presses::seen(int b, unsigned polls, std::uint64_t ms) const
{
    // Unsigned differences stay right when the count wraps: pressed at 100, a button is seen at
    // 170, not 169, unless 50 ms pass first.
    return polls - pressedpolls[b] >= seenpolls || ms - pressedms[b] >= longest;
}
