// The keyboard as a pointer: which keys are the pointer's, what each does,
// and that while the program reads keys they are its text, but for the
// Space that already holds the button.
#include <gtest/gtest.h>

#include <string>

#include "frontends/kit/keypointer.h"
#include "frontends/replay/replay.h"
#include "machine/keyboard.h"
#include "machine/mousedriver.h"

namespace {

using key = keypointer::key;

void reading(bool on)  // the program asks for a key, or makes a driver call
{
    if (on) {
        replay::begin("type k");
        getch();
    } else {
        REGS r{};
        r.x.ax = 3;
        int86(0x33, &r, &r);
    }
    ASSERT_EQ(keyboard::reading(), on);
}

std::string effect(const keypointer::effect& e)
{
    return std::to_string(e.dx) + "," + std::to_string(e.dy) + " press " + std::to_string(e.press) + " release " +
           std::to_string(e.release);
}

TEST(KeyPointer, TakesItsKeysOnlyWhileTheProgramReadsNone)
{
    struct {
        bool reading;
        key k;
        bool shift, repeat;
        bool taken;
        const char* does;
    } cases[] = {
        {false, key::left, false, false, true, "-1,0 press 0 release 0"},
        {false, key::right, true, false, true, "8,0 press 0 release 0"},
        {false, key::up, false, true, true, "0,-1 press 0 release 0"},  // held, the host repeating it
        {false, key::down, true, false, true, "0,8 press 0 release 0"},
        {false, key::enter, false, false, true, "0,0 press 1 release 1"},
        {false, key::enter, false, true, true, "0,0 press 0 release 0"},  // one click for one press
        {false, key::space, false, false, true, "0,0 press 1 release 0"},
        {false, key::other, false, false, false, "0,0 press 0 release 0"},
        {true, key::left, true, false, false, "0,0 press 0 release 0"},
        {true, key::space, false, false, false, "0,0 press 0 release 0"},
        {true, key::enter, false, false, false, "0,0 press 0 release 0"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.k)) + (c.reading ? " reading" : ""));
        reading(c.reading);
        keypointer p;
        keypointer::effect e;
        EXPECT_EQ(p.pressed(c.k, c.shift, c.repeat, e), c.taken);
        EXPECT_EQ(effect(e), c.does);
    }
}

TEST(KeyPointer, SpaceHoldsTheButtonUntilItComesUpWhateverTheProgramReads)
{
    keypointer p;
    keypointer::effect e;
    reading(false);
    ASSERT_TRUE(p.pressed(key::space, false, false, e));
    reading(true);  // the press opened a text field
    EXPECT_TRUE(p.pressed(key::space, false, true, e)) << "its repeats are not typed";
    EXPECT_EQ(effect(e), "0,0 press 0 release 0");
    p.released(key::space, e);
    EXPECT_EQ(effect(e), "0,0 press 0 release 1");
    EXPECT_FALSE(p.holding());

    ASSERT_FALSE(p.pressed(key::space, false, false, e));  // typed into the field
    reading(false);
    EXPECT_TRUE(p.pressed(key::space, false, true, e)) << "a repeat after the field closed presses nothing";
    EXPECT_EQ(effect(e), "0,0 press 0 release 0");
    p.released(key::space, e);
    EXPECT_EQ(effect(e), "0,0 press 0 release 0");
}

TEST(KeyPointer, MovesThePointerAsTheHostPointerWithinTheDriversRange)
{
    reading(false);
    mousedriver::hostmove(100, 100);
    REGS r{};
    r.x.ax = 7, r.x.cx = 95, r.x.dx = 200;  // as a freehand tool confines it
    int86(0x33, &r, &r);
    int x, y;
    keypointer::move({.dx = -8}, x, y);
    EXPECT_EQ(x, 95);
    EXPECT_EQ(y, 100);
    keypointer::move({.dy = 1}, x, y);
    EXPECT_EQ(y, 101);
    r.x.ax = 7, r.x.cx = 0, r.x.dx = 639;
    int86(0x33, &r, &r);
}

}  // namespace
