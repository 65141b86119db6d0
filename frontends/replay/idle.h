// Quiet stretches of a run: a program that only polls the mouse driver,
// while no scripted command falls due, goes through the same round of calls
// again and again. Once a round is seen to come back to the very state it
// started from, the clock can leap over whole rounds up to the next command.
#pragma once

#include <cstdint>

namespace replay::idle {

bool possible();   // the C library tells call stacks (emscripten's does not): a leap can be made
void restart();    // a new run: nothing seen yet
void activity();   // the program did what a leap could not repeat: waited, sounded, read a key or the clock
void commanded();  // a command took effect: the program may do something new

// At a driver call, program time clock, the next command due at due
// (UINT64_MAX for none), a call taking pollns: how many calls to leap over,
// 0 for none.
std::uint64_t leap(std::uint64_t clock, std::uint64_t due, std::uint64_t pollns);

}  // namespace replay::idle
