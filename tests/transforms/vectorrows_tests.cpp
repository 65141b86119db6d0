// The row loops in every register width the processor has, against plain
// loops over the bytes: every length up to a few registers and the canvas's
// own, at every start within a register, with the bytes around the row
// watched so that a write past either end shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imagefile/vectorrows.h"

namespace {

using bytes = std::vector<std::uint8_t>;
using tavrin::registers;

constexpr int margin = 40;  // watched bytes before and after each row

// Every byte value, unrelated from byte to byte.
bytes noise(std::size_t n, std::uint32_t seed)
{
    bytes b(n);
    for (std::uint8_t& v : b) {
        seed = seed * 1664525u + 1013904223u;
        v = std::uint8_t(seed >> 24);
    }
    return b;
}

// A loop run on the n bytes at offset start of a and of b; the rest of both
// stays as it was.
using rowloop = std::function<void(std::uint8_t* a, std::uint8_t* b, int n)>;

struct loop {
    const char* name;
    rowloop vector;
    rowloop plain;
};

std::uint8_t from = 0, to = 0;  // the colours of the change loop

const loop loops[] = {
    {"invert", [](std::uint8_t* a, std::uint8_t*, int n) { tavrin::invertrow(a, n); },
     [](std::uint8_t* a, std::uint8_t*, int n) {
         for (int i = 0; i < n; i++)
             a[i] = std::uint8_t((15 - a[i]) & 15);
     }},
    {"change", [](std::uint8_t* a, std::uint8_t*, int n) { tavrin::changerow(a, n, from, to); },
     [](std::uint8_t* a, std::uint8_t*, int n) {
         for (int i = 0; i < n; i++)
             if (a[i] == from)
                 a[i] = to;
     }},
    {"reverse", [](std::uint8_t* a, std::uint8_t*, int n) { tavrin::reverserow(a, n); },
     [](std::uint8_t* a, std::uint8_t*, int n) { std::reverse(a, a + n); }},
    {"swap", [](std::uint8_t* a, std::uint8_t* b, int n) { tavrin::swaprows(a, b, n); },
     [](std::uint8_t* a, std::uint8_t* b, int n) { std::swap_ranges(a, a + n, b); }},
};

std::vector<int> lengths()
{
    std::vector<int> n;
    for (int k = 0; k <= 100; k++)
        n.push_back(k);
    for (int k : {127, 128, 129, 534, 535, 536, 639, 640})
        n.push_back(k);
    return n;
}

class RowLoops : public testing::Test {
protected:
    void TearDown() override { tavrin::userowregisters(widest); }
    const registers widest = tavrin::rowregisters();
};

TEST_F(RowLoops, EveryWidthLeavesWhatThePlainLoopLeaves)
{
    int widths = 0;
    for (registers r : {registers::byte, registers::sse2, registers::avx2}) {
        if (!tavrin::userowregisters(r))
            continue;
        widths++;
        for (const loop& l : loops)
            for (int n : lengths())
                for (int start = 0; start < 33; start += n > 100 ? 11 : 1) {
                    SCOPED_TRACE(std::string(l.name) + " in registers " + std::to_string(int(r)) + ", " +
                                 std::to_string(n) + " bytes from " + std::to_string(start));
                    const std::size_t size = std::size_t(start + n + 2 * margin);
                    const std::uint32_t seed = std::uint32_t(n * 131 + start);
                    bytes a = noise(size, seed), b = noise(size, ~seed), wanta = a, wantb = b;
                    from = a[std::size_t(margin + start + n / 2)];  // a colour the row holds, where it has any
                    to = std::uint8_t(seed % 16);
                    l.plain(&wanta[std::size_t(margin + start)], &wantb[std::size_t(margin + start)], n);
                    l.vector(&a[std::size_t(margin + start)], &b[std::size_t(margin + start)], n);
                    ASSERT_EQ(a, wanta);
                    ASSERT_EQ(b, wantb);
                }
    }
    EXPECT_GE(widths, 1);
}

TEST_F(RowLoops, WidestTheProcessorHasIsUsedAndOthersAreRefused)
{
    EXPECT_TRUE(tavrin::userowregisters(registers::byte));
    EXPECT_EQ(tavrin::rowregisters(), registers::byte);
#if defined(__x86_64__)
    EXPECT_TRUE(tavrin::userowregisters(registers::sse2));
    EXPECT_EQ(widest, __builtin_cpu_supports("avx2") ? registers::avx2 : registers::sse2);
    EXPECT_EQ(tavrin::userowregisters(registers::avx2), bool(__builtin_cpu_supports("avx2")));
#else
    EXPECT_EQ(widest, registers::byte);
    EXPECT_FALSE(tavrin::userowregisters(registers::sse2));
    EXPECT_EQ(tavrin::rowregisters(), registers::byte);
#endif
}

}  // namespace
