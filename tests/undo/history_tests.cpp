// The history on canvas copies: undo and redo give back each state exactly,
// a new step drops what was undone, small changes cost little, and the
// budget drops the oldest steps first.
#include <gtest/gtest.h>

#include <random>

#include "aids/canvascopy.h"
#include "aids/history.h"

namespace {

using canvas::columns;
using canvascopy::pixels;
using canvas::rows;

pixels white()
{
    pixels p;
    p.fill(15);
    return p;
}

void dot(pixels& p, int x, int y, int c)
{
    p[std::size_t(y) * columns + std::size_t(x)] = std::uint8_t(c);
}

// Random colours over the rectangle, a different picture for every seed.
void noise(pixels& p, int x1, int y1, int x2, int y2, unsigned seed)
{
    std::mt19937 random(seed);
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            dot(p, x, y, int(random() % 16));
}

TEST(History, UndoAndRedoGiveBackEveryStateExactly)
{
    history h;
    std::vector<pixels> states{white()};
    pixels p = white();
    struct { int x1, y1, x2, y2; } changes[] = {
        {0, 0, 0, 0},                              // one corner pixel
        {columns - 1, rows - 1, columns - 1, rows - 1},  // the other
        {10, 20, 11, 20},                          // an even and an odd count of pixels
        {10, 20, 12, 22},
        {0, 0, columns - 1, rows - 1},             // the whole canvas, random: stored as it is
    };
    unsigned seed = 1;
    for (auto c : changes) {
        noise(p, c.x1, c.y1, c.x2, c.y2, seed++);
        h.record(states.back(), p);
        states.push_back(p);
    }
    ASSERT_EQ(h.undoable(), 5u);
    for (std::size_t k = states.size() - 1; k > 0; k--) {
        ASSERT_TRUE(h.undo(p));
        ASSERT_EQ(p, states[k - 1]) << "undo to state " << k - 1;
    }
    EXPECT_FALSE(h.undo(p));
    EXPECT_EQ(p, states[0]);
    for (std::size_t k = 1; k < states.size(); k++) {
        ASSERT_TRUE(h.redo(p));
        ASSERT_EQ(p, states[k]) << "redo to state " << k;
    }
    EXPECT_FALSE(h.redo(p));
}

TEST(History, NothingChangedIsNoStep)
{
    history h;
    pixels p = white();
    h.record(p, p);
    EXPECT_EQ(h.undoable(), 0u);
    EXPECT_EQ(h.bytes(), 0u);
}

TEST(History, ANewStepDropsTheStepsUndone)
{
    history h;
    pixels a = white(), b = a, c = a;
    dot(b, 5, 5, 0);
    h.record(a, b);
    dot(c, 100, 100, 4);
    h.record(b, c);
    pixels p = c;
    ASSERT_TRUE(h.undo(p));
    ASSERT_TRUE(h.undo(p));
    EXPECT_EQ(h.redoable(), 2u);
    pixels d = a;
    dot(d, 7, 7, 2);
    h.record(a, d);
    EXPECT_EQ(h.redoable(), 0u);
    EXPECT_EQ(h.undoable(), 1u);
    p = d;
    EXPECT_FALSE(h.redo(p));
    ASSERT_TRUE(h.undo(p));
    EXPECT_EQ(p, a);
}

TEST(History, SmallChangesCostBytesAndLongThinOnesLittleMore)
{
    history h;
    pixels a = white(), b = a;
    dot(b, 300, 200, 0);
    h.record(a, b);
    EXPECT_LT(h.bytes(), 100u);
    pixels c = b;
    for (int k = 0; k < rows; k++)  // a diagonal across the whole canvas
        dot(c, k, k, 0);
    h.record(b, c);
    EXPECT_LT(h.bytes(), 2000u);
}

TEST(History, TheBudgetDropsTheOldestStepsFirst)
{
    history h(1 << 20);  // a step of random noise over the canvas costs about 107 KB
    std::vector<pixels> states{white()};
    pixels p = white();
    for (unsigned k = 0; k < 20; k++) {
        noise(p, 0, 0, columns - 1, rows - 1, k);
        h.record(states.back(), p);
        states.push_back(p);
        ASSERT_LE(h.bytes(), std::size_t(1) << 20);
    }
    std::size_t kept = h.undoable();
    EXPECT_GE(kept, 8u);
    EXPECT_LT(kept, 20u);
    for (std::size_t k = 0; k < kept; k++)
        ASSERT_TRUE(h.undo(p));
    EXPECT_FALSE(h.undo(p));
    EXPECT_EQ(p, states[20 - kept]) << "the newest steps are the ones kept";
}

}  // namespace

// Many small steps through a small budget, and then larger ones: the store
// drops, reuses and grows its room again and again, and every step kept
// still gives back its states exactly, also after a new step drops those
// undone. Each step colours the next pairs of the canvas's pixels in order,
// one pair a step and eight for the last 60, which make the store grow past
// steps made before them, with colours that repeat only every 225 pairs, so
// that a step read from another's place shows.
TEST(History, ManyStepsPastTheBudgetKeepTheirStatesExactly)
{
    constexpr std::size_t steps = 3000, small = 2940;
    auto pairs = [&](std::size_t k) { return k <= small ? k : small + 8 * (k - small); };  // coloured after k steps
    auto state = [&](std::size_t k) {
        pixels p = white();
        for (std::size_t j = 0; j < pairs(k); j++) {
            p[2 * j] = std::uint8_t(j % 15);
            p[2 * j + 1] = std::uint8_t(j / 15 % 15);
        }
        return p;
    };
    history h(8000);
    pixels p = white();
    for (std::size_t k = 1; k <= steps; k++) {
        pixels next = state(k);
        h.record(p, next);
        p = next;
    }
    const std::size_t kept = h.undoable();
    ASSERT_GT(kept, 50u);
    ASSERT_LT(kept, 200u);
    for (std::size_t k = 1; k <= kept; k++) {
        ASSERT_TRUE(h.undo(p));
        ASSERT_EQ(p, state(steps - k)) << "undo " << k;
    }
    EXPECT_FALSE(h.undo(p));
    for (std::size_t k = 1; k <= kept / 2; k++)
        ASSERT_TRUE(h.redo(p));
    pixels next = p;
    dot(next, columns - 1, rows - 1, 4);
    h.record(p, next);
    EXPECT_EQ(h.redoable(), 0u);
    ASSERT_TRUE(h.undo(p = next));
    EXPECT_EQ(p, state(steps - kept + kept / 2));
}

// The rows outside the range given are the caller's word that nothing
// changed there, whatever the copies hold in them.
TEST(History, RowsOutsideTheRangeAreNotLookedAt)
{
    history h;
    pixels before = white(), after = before;
    dot(after, 200, 100, 0);
    dot(after, 200, 10, 4);  // left over from another step, outside the range
    h.record(before, after, 50, 150);
    pixels p = white();
    dot(p, 200, 100, 0);
    ASSERT_TRUE(h.undo(p));
    EXPECT_EQ(p, white());
}
