// The leap over quiet rounds. Every driver call is known by where the
// program made it from (its call stack), since the driver answers every
// call the same while no command takes effect. A round is the shortest
// period of those places; the state of the machine that the program can see
// and change (the screen, the driver, the random numbers) is compared before
// the first call of a round and before the first call of a round a few
// hundred calls later. When the two are the same, and nothing else happened
// meanwhile (no wait, no tone, no key or clock read), the program has come
// back to where it stood, and it goes through that same stretch again and
// again until a command changes the driver's answers: the clock moves on by
// whole stretches, so the program stands where it would have stood. A loop
// that counted its polls without a trace on the machine would be cut short
// by a leap; the program's own loops all end on the mouse, and a script is
// bounded to 24 hours of program time besides.
#include "frontends/replay/idle.h"

#if __has_include(<execinfo.h>)  // emscripten's C library has no backtrace
#include <execinfo.h>
constexpr bool callstacks = true;
#else
constexpr bool callstacks = false;
#endif

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "machine/clock.h"
#include "machine/graphics.h"
#include "machine/mousedriver.h"

namespace replay::idle {
namespace {

constexpr std::uint64_t quietfor = 1'000'000;          // ns without activity before a round is looked for
constexpr std::uint64_t firstpause = 10'000'000;      // ns before a failed look is tried again, at first
constexpr std::uint64_t longestpause = 10'000'000'000; // and at most
constexpr std::size_t longestround = 128;              // calls
constexpr std::size_t looked = 2 * longestround;       // calls recorded to find the round
constexpr std::uint64_t worthwhile = 1 << 16;          // calls to the next command before a look pays for itself

struct machine {
    std::size_t screen = 0;
    std::uint32_t random = 0;
    mousedriver::snapshot driver{};
    bool operator==(const machine&) const = default;
};

machine now()
{
    return {std::hash<std::string_view>{}(
                std::string_view(reinterpret_cast<const char*>(vga::screen), sizeof vga::screen)),
            randomstate(), mousedriver::state()};
}

// Where the program made the driver call from; never asked where the C
// library cannot tell, as no leap is made there.
std::uint64_t place()
{
#if __has_include(<execinfo.h>)
    constexpr int depth = 16;  // frames of a call stack that tell its place
    std::array<void*, depth> frames{};
    int n = backtrace(frames.data(), depth);
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(frames.data()), std::size_t(n) * sizeof(void*)));
#else
    return 0;
#endif
}

struct watch {
    bool recording = false;
    std::vector<std::uint64_t> calls;  // the places of the calls recorded
    machine start;                     // before the first of them
    std::size_t round = 0;             // the period found, 0 while looking
    std::uint64_t lastactivity = 0, nexttry = 0, pause = firstpause;
    bool active = false;               // activity since the recording began
};

watch seen;

// The shortest period of the calls recorded, 0 when there is none.
std::size_t period()
{
    for (std::size_t p = 1; p <= longestround; p++)
        if (std::equal(seen.calls.begin() + long(p), seen.calls.end(), seen.calls.begin()))
            return p;
    return 0;
}

void giveup(std::uint64_t clock)
{
    seen.recording = false;
    seen.nexttry = clock + seen.pause;
    seen.pause = std::min(seen.pause * 2, longestpause);
}

// A call while a round is watched for, or the first of them: how many
// calls to leap over once the round has come back to where it started, 0
// until then. Out of line,
// so that a call while nothing is watched costs a few instructions.
[[gnu::noinline]] std::uint64_t watched(std::uint64_t clock, std::uint64_t due, std::uint64_t pollns)
{
    if (!seen.recording) {
        seen.recording = true;
        seen.active = false;
        seen.round = 0;
        seen.calls.clear();
        seen.start = now();
    }
    if (seen.active || due - clock <= pollns) {
        giveup(clock);
        return 0;
    }
    std::size_t at = seen.calls.size();
    if (seen.round != 0 && at % seen.round == 0 && at >= looked) {
        if (!(now() == seen.start)) {
            giveup(clock);
            return 0;
        }
        seen.recording = false;
        seen.pause = firstpause;
        std::uint64_t spanns = at * pollns;
        return (due - clock - 1) / spanns * at;
    }
    seen.calls.push_back(place());
    if (seen.round == 0 && seen.calls.size() == looked && !(seen.round = period()))
        giveup(clock);
    else if (seen.round != 0 && seen.calls.size() > looked && seen.calls.back() != seen.calls[at - seen.round])
        giveup(clock);
    return 0;
}

}  // namespace

bool possible()
{
    return callstacks;
}

void restart()
{
    seen = {};
}

void activity()
{
    seen.active = true;
    seen.lastactivity = UINT64_MAX;  // counted from the next call
}

void commanded()
{
    seen.recording = false;
    seen.pause = firstpause;
    seen.nexttry = 0;
    seen.lastactivity = UINT64_MAX;
}

std::uint64_t leap(std::uint64_t clock, std::uint64_t due, std::uint64_t pollns)
{
    if (seen.lastactivity == UINT64_MAX)
        seen.lastactivity = clock;
    // due - clock < worthwhile * pollns is (due - clock) / pollns < worthwhile
    // without a division, the poll being at most a second
    if (!seen.recording && (due == UINT64_MAX || due - clock < worthwhile * pollns || clock < seen.nexttry ||
                            clock - seen.lastactivity < quietfor))
        return 0;
    return watched(clock, due, pollns);
}

}  // namespace replay::idle
