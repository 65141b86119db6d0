// The mouse driver as the program reaches it, through int86: the visibility
// counter, the range clamping, the button bits and other interrupts.
#include <gtest/gtest.h>

#include <string>

#include "machine/mousedriver.h"
#include "frontends/replay/replay.h"

namespace {

REGS driver(int function, int cx = 0, int dx = 0)
{
    REGS in{}, out{};
    in.x.ax = std::uint16_t(function);
    in.x.cx = std::uint16_t(cx);
    in.x.dx = std::uint16_t(dx);
    int86(0x33, &in, &out);
    return out;
}

struct where {
    int buttons, x, y;
    bool operator==(const where&) const = default;
};

where report()
{
    REGS out = driver(3);
    return {out.x.bx, std::int16_t(out.x.cx), std::int16_t(out.x.dx)};
}

class Driver : public testing::Test {
protected:
    void SetUp() override { replay::begin(""); }
};

TEST_F(Driver, VisibilityCounterIsCappedAtZeroAndResetHides)
{
    struct {
        const char* calls;  // driver functions in order: 0 reset, 1 show, 2 hide
        bool shown;
    } cases[] = {
        {"0", false},    {"01", true},    {"011", true},    {"0112", false},
        {"0221", false}, {"022111", true}, {"01101", true},  {"0110", false},
    };
    for (auto& c : cases) {
        for (const char* f = c.calls; *f; f++)
            driver(*f - '0');
        EXPECT_EQ(mousedriver::shown(), c.shown) << c.calls;
    }
}

TEST_F(Driver, ResetAnswersInstalledAndCentresThePointer)
{
    mousedriver::hostmove(10, 10);
    REGS out = driver(0);
    EXPECT_EQ(out.x.ax, 0xFFFF);
    EXPECT_EQ(report(), (where{0, 320, 240}));
}

TEST_F(Driver, ButtonBitsAndPosition)
{
    struct {
        int held, bx;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {1 | 2, 3}, {7, 7}};
    mousedriver::hostmove(17, 401);
    for (auto& c : cases) {
        mousedriver::hostbuttons(c.held);
        EXPECT_EQ(report(), (where{c.bx, 17, 401})) << c.held;
    }
}

TEST_F(Driver, RangeClampsAtOnceAndInclusively)
{
    mousedriver::hostmove(300, 300);
    driver(7, 110, 200);
    EXPECT_EQ(report().x, 200);  // moved into the range by the call itself
    driver(8, 60, 100);
    EXPECT_EQ(report(), (where{0, 200, 100}));

    struct {
        int hx, hy, x, y;
    } moves[] = {{0, 0, 110, 60}, {1000, 1000, 200, 100}, {110, 60, 110, 60}, {150, 80, 150, 80}, {-5, 999, 110, 100}};
    for (auto& m : moves) {
        mousedriver::hostmove(m.hx, m.hy);
        EXPECT_EQ(report(), (where{0, m.x, m.y})) << m.hx << "," << m.hy;
    }

    driver(7, 200, 110);  // bounds given the wrong way round
    mousedriver::hostmove(0, 0);
    EXPECT_EQ(report().x, 110);

    driver(0);  // a reset gives the whole screen back
    mousedriver::hostmove(639, 479);
    EXPECT_EQ(report(), (where{0, 639, 479}));
    mousedriver::hostmove(640, -1);
    EXPECT_EQ(report(), (where{0, 639, 0}));
}

TEST_F(Driver, OtherInterruptsDoNothing)
{
    mousedriver::hostmove(5, 6);
    driver(1);
    double before = replay::now();
    REGS in{}, out{};
    in.x.ax = 2;  // would hide the pointer on 33h
    in.x.bx = 0x1234;
    int86(0x10, &in, &out);
    EXPECT_TRUE(mousedriver::shown());
    EXPECT_EQ(out.x.bx, 0x1234);
    EXPECT_EQ(replay::now(), before);
    EXPECT_EQ(report(), (where{0, 5, 6}));
}

}  // namespace
