// Short clicks kept for the program: a release waits until the press was
// polled held for two passes of the main loop, or 50 ms went by.
#include <gtest/gtest.h>

#include "frontends/kit/presses.h"

namespace {

constexpr int left = 1, right = 2;

TEST(Presses, AReleaseWaitsUntilThePressWasSeen)
{
    struct {
        const char* what;
        unsigned pollsbeforeup;   // held polls between the press and the release
        std::uint64_t msbeforeup;
        bool kept;                // the release is held back
    } cases[] = {
        {"a tap between two polls", 0, 0, true},
        {"a click polled a few times", 10, 2, true},
        {"polled for two passes", 70, 2, false},
        {"held for 50 ms without a poll", 0, 50, false},
        {"a drag", 5000, 800, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        presses p;
        EXPECT_EQ(p.down(left, 100, 1000), left);
        EXPECT_EQ(p.up(left, 100 + c.pollsbeforeup, 1000 + c.msbeforeup), c.kept ? left : 0);
        EXPECT_EQ(p.keeping(), c.kept);
    }
}

TEST(Presses, AKeptReleaseGoesOnceThePressIsSeen)
{
    presses p;
    p.down(left, 7, 0);
    p.up(left, 7, 1);
    EXPECT_EQ(p.letgo(76, 2), left);      // 69 polls: not yet
    EXPECT_EQ(p.letgo(77, 2), 0);         // 70
    EXPECT_FALSE(p.keeping());

    p.down(left, 200, 10);
    p.up(left, 200, 11);
    EXPECT_EQ(p.letgo(200, 59), left);    // the program does not poll: the time decides
    EXPECT_EQ(p.letgo(200, 60), 0);
}

TEST(Presses, ButtonsAreKeptEachOnItsOwn)
{
    presses p;
    p.down(right, 0, 0);
    p.down(left, 100, 5);
    EXPECT_EQ(p.up(right, 100, 5), left);     // the right press was seen, the left one still held
    EXPECT_EQ(p.up(left, 110, 6), left);      // a quick left click is kept
    EXPECT_EQ(p.down(left, 111, 7), left);    // pressed again: held, nothing kept
    EXPECT_FALSE(p.keeping());
    p.up(left, 111, 7);
    p.clear();                                // the window lost the focus
    EXPECT_EQ(p.letgo(111, 7), 0);
    EXPECT_FALSE(p.keeping());
}

}  // namespace
