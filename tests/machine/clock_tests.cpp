// The run time's random numbers: the generator, random(n) scaled from it,
// and randomize seeded from the clock in whole seconds.
#include <gtest/gtest.h>

#include <vector>

#include "machine/clock.h"
#include "frontends/replay/replay.h"

namespace {

// Seed 1 fixes the whole sequence, so a change to the generator's arithmetic or to what srand15
// stores shows up here as different numbers.
TEST(Random, GeneratorGivesTheClassicSequence)
{
    srand15(1);
    std::vector<int> values;
    for (int i = 0; i < 4; i++)
        values.push_back(rand15());
    EXPECT_EQ(values, (std::vector<int>{16838, 5758, 10113, 17515}));
}

TEST(Random, ScalesTheGeneratorValue)
{
    for (int n : {1, 2, 7, 100, 32767}) {
        srand15(99);
        std::vector<int> raw(50);
        for (int& r : raw)
            r = rand15();
        srand15(99);
        for (int r : raw) {
            int v = random(n);
            // The quotient is cut, not rounded: a raw 16838 with n = 100 gives 1683800 / 32768 =
            // 51. As raw values stay below 32768, the result stays below n.
            ASSERT_EQ(v, int(long(r) * n / 32768)) << n;
            ASSERT_TRUE(v >= 0 && v < n) << n;
        }
    }
}

TEST(Random, RandomizeSeedsFromWholeSecondsOfTheClock)
{
    struct {
        unsigned ms, seed;
    } cases[] = {{0, 0}, {999, 0}, {2999, 2}, {3000, 3}};
    for (auto& c : cases) {
        // Beginning afresh for each case makes c.ms the whole time on the clock; carried over, 999
        // and 2999 would add up to second 3, not 2.
        replay::begin("");
        delay(c.ms);
        randomize();
        int drawn = rand15();
        srand15(c.seed);
        EXPECT_EQ(drawn, rand15()) << c.ms;
    }
}

}  // namespace
