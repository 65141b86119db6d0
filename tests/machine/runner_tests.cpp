// The runner in-process: program time moved on by driver calls and delays,
// commands taking effect at their time, glides, keys, tones, shots, the end
// of a run and the guard against a test stuck after its script.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "machine/clock.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/mousedriver.h"
#include "frontends/replay/replay.h"
#include "machine/speaker.h"
#include "tests/support/support.h"

namespace {

using testing_support::readfile;
using testing_support::tempdir;

struct report {
    int buttons, x, y;
    bool operator==(const report&) const = default;
};

report poll()
{
    REGS in{}, out{};
    in.x.ax = 3;
    int86(0x33, &in, &out);
    return {out.x.bx, std::int16_t(out.x.cx), std::int16_t(out.x.dx)};
}

std::vector<std::pair<int, int>> positions(int calls)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < calls; i++) {
        report r = poll();
        out.emplace_back(r.x, r.y);
    }
    return out;
}

TEST(Runner, EveryDriverCallTakesThePollTime)
{
    for (unsigned us : {1u, 50u, 1000u}) {
        replay::begin("", {.pollus = us, .endatlast = false});
        EXPECT_EQ(replay::now(), 0);
        for (int i = 0; i < 40; i++)
            poll();
        EXPECT_DOUBLE_EQ(replay::now(), 40 * us / 1000.0) << us;
        delay(12);
        EXPECT_DOUBLE_EQ(replay::now(), 40 * us / 1000.0 + 12) << us;
    }
}

TEST(Runner, CommandsTakeEffectAtTheirTime)
{
    replay::begin("wait 1\nmove 10 20\nwait 1\ndown\nrdown\nwait 0.5\nup\nrup");
    for (int i = 1; i < 20; i++)  // 0.05 ms per call: the 20th is at 1 ms
        ASSERT_EQ(poll(), (report{0, 320, 240})) << i;
    EXPECT_EQ(poll(), (report{0, 10, 20}));
    for (int i = 21; i < 40; i++)
        ASSERT_EQ(poll().buttons, 0) << i;
    EXPECT_EQ(poll().buttons, 3);
    delay(1);
    EXPECT_EQ(poll().buttons, 0);
}

TEST(Runner, DelaysApplyWhatFallsDueMeanwhile)
{
    replay::begin("move 1 1\nwait 5\nmove 2 2\nwait 5\nmove 3 3");
    delay(7);
    EXPECT_EQ(mousedriver::shown(), false);
    int x, y;
    mousedriver::position(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(2, 2));
    delay(3);
    mousedriver::position(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(3, 3));
}

TEST(Runner, GlidesGiveOnePositionPerMillisecond)
{
    using steps = std::vector<std::pair<int, int>>;
    replay::begin("move 100 100\nmove 110 80 10", {.pollus = 1000, .endatlast = false});
    EXPECT_EQ(positions(11), (steps{{101, 98}, {102, 96}, {103, 94}, {104, 92}, {105, 90},
                                    {106, 88}, {107, 86}, {108, 84}, {109, 82}, {110, 80}, {110, 80}}));

    // From where the host pointer was put, even where the driver clamped it.
    replay::begin("move -50 7\nmove 50 7 10", {.pollus = 1000, .endatlast = false});
    EXPECT_EQ(positions(7), (steps{{0, 7}, {0, 7}, {0, 7}, {0, 7}, {0, 7}, {10, 7}, {20, 7}}));

    // A fractional length ends on its own time.
    replay::begin("move 0 0\nmove 10 0 2.5", {.pollus = 500, .endatlast = false});
    EXPECT_EQ(positions(6), (steps{{0, 0}, {4, 0}, {4, 0}, {8, 0}, {10, 0}, {10, 0}}));

    // A delay passes through a glide.
    replay::begin("move 0 0\nmove 100 0 50\nmove 1 1");
    delay(20);
    int x, y;
    mousedriver::position(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(40, 0));
    delay(100);
    mousedriver::position(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(1, 1));
}

TEST(Runner, KeysArriveInOrderFromTheirTime)
{
    replay::begin("type ab\nwait 5\nkey up\nwait 10\nkey 7");
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(replay::now(), 0);
    delay(2);
    EXPECT_EQ(getch(), 0);  // the reader waits: time moves on to the key
    EXPECT_EQ(replay::now(), 5);
    EXPECT_EQ(getch(), 72);
    delay(30);
    EXPECT_EQ(getch(), 7);  // already there: time stays
    EXPECT_EQ(replay::now(), 35);
}

// The pointer's keys move the pointer and hold and click the left button
// through the driver, a click kept until the program saw it; while the
// program reads keys they are its text.
TEST(Runner, PointerKeysArePointersUnlessTheProgramReadsKeys)
{
    replay::begin("press right\npress shift+down\nhold space\nwait 1\nrelease space\nwait 5\n"
                  "press left\npress enter\nwait 5\npress up\npress enter");
    auto heldpolls = [] {  // polls that find the button held, from the next
        int polls = 0;
        while (poll().buttons == 1)
            polls++;
        return polls;
    };
    EXPECT_EQ(poll(), (report{1, 321, 248}));
    EXPECT_EQ(1 + heldpolls(), 70);  // let go at 1 ms, but kept until 70 polls found it held
    EXPECT_EQ(getch(), 0);           // read: time moves on to the keys, which are typed
    EXPECT_EQ(getch(), 75);
    EXPECT_EQ(getch(), 13);
    EXPECT_EQ(replay::now(), 6);
    report r;
    while ((r = poll()).buttons == 0)
        ;
    EXPECT_EQ(r, (report{1, 321, 247}));
    EXPECT_EQ(replay::now(), 11);
    EXPECT_EQ(1 + heldpolls(), 70);  // the click
}

TEST(Runner, BeginStartsAfresh)
{
    replay::begin("down\ntype xyz");
    poll();
    sound(440);
    EXPECT_EQ(getch(), 'x');
    REGS in{}, out{};
    in.x.ax = 1;
    int86(0x33, &in, &out);
    ASSERT_TRUE(mousedriver::shown());

    replay::begin("type q");
    EXPECT_EQ(replay::now(), 0);
    EXPECT_TRUE(replay::tones().empty());
    EXPECT_FALSE(mousedriver::shown());
    EXPECT_EQ(getch(), 'q');
    EXPECT_EQ(poll(), (report{0, 320, 240}));
}

TEST(Runner, ToneLogHoldsChangesOnly)
{
    tempdir here;
    replay::begin("", {.endatlast = false, .tonesfile = "tones.txt"});
    nosound();  // silent already: no change
    poll();
    sound(440);
    sound(440);
    sound(18);  // below what the speaker makes
    delay(90);
    sound(900);
    nosound();
    nosound();
    auto& log = replay::tones();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_DOUBLE_EQ(log[0].ms, 0.05);
    EXPECT_EQ(log[0].hz, 440u);
    EXPECT_DOUBLE_EQ(log[1].ms, 90.05);
    EXPECT_EQ(log[1].hz, 900u);
    EXPECT_EQ(log[2].hz, 0u);
    std::string text = "0.050 440\n90.050 900\n90.050 0\n";
    EXPECT_EQ(readfile("tones.txt"), std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(Runner, ShotsAreTheScreenAtTheirTimeWithoutThePointer)
{
    tempdir here;
    std::memset(vga::screen, 15, sizeof vga::screen);
    vga::screen[0][0] = 4;
    vga::screen[0][1] = 14;
    vga::screen[479][639] = 9;
    replay::begin("shot a.png\nwait 1\nshot b.png");
    REGS in{}, out{};
    in.x.ax = 1;
    int86(0x33, &in, &out);  // the pointer is shown and shot a is taken
    auto before = testing_support::screen();
    vga::screen[0][0] = 2;
    delay(1);

    std::vector<std::uint8_t> a, b;
    int w, h;
    ASSERT_TRUE(testing_support::readpng("a.png", a, w, h));
    EXPECT_EQ(std::pair(w, h), std::pair(640, 480));
    EXPECT_EQ(a, before);
    ASSERT_TRUE(testing_support::readpng("b.png", b, w, h));
    EXPECT_EQ(b, testing_support::screen());

    // 8-bit palette image, and the palette is the 16 colours in order.
    auto file = readfile("a.png");
    ASSERT_GT(file.size(), 33u + 8 + 48);
    EXPECT_EQ(file[24], 8);  // bit depth
    EXPECT_EQ(file[25], 3);  // colour type: palette
    const std::uint8_t plte[] = {0, 0, 0, 48, 'P', 'L', 'T', 'E',
        0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0x00, 0xAA, 0xAA,
        0xAA, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0xAA, 0x55, 0x00, 0xAA, 0xAA, 0xAA,
        0x55, 0x55, 0x55, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0x55, 0xFF, 0xFF,
        0xFF, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(std::begin(plte), std::end(plte), file.begin() + 33));
}

TEST(Runner, EndsAtTheNextCallAfterTheLastCommand)
{
    auto run = [](int which) {
        replay::begin("wait 1\ntype ab", {.endatlast = true});
        for (int i = 1;; i++) {
            std::fprintf(stderr, "call %d\n", i);
            if (which == 0)
                poll();
            else if (which == 1)
                delay(1);
            else
                getch();
        }
    };
    // 50 µs a call: the 20th reaches 1 ms and the keys; the 21st ends the run.
    EXPECT_EXIT(run(0), testing::ExitedWithCode(0), "call 20\ncall 21\n$");
    EXPECT_EXIT(run(1), testing::ExitedWithCode(0), "call 1\ncall 2\n$");
    // A reader takes the keys that arrived with the last command, then ends.
    EXPECT_EXIT(run(2), testing::ExitedWithCode(0), "call 2\ncall 3\n$");
    EXPECT_EXIT(
        {
            replay::begin("", {.endatlast = true});
            std::fprintf(stderr, "started\n");
            poll();
            std::fprintf(stderr, "polled\n");
        },
        testing::ExitedWithCode(0), "started\n$");
}

// A loop that only polls is leapt over up to the next command, and the
// program stands at that command as it would have after every poll; a loop
// that leaves a trace on the machine (the random numbers, a delay, a tone)
// is run poll by poll.
TEST(Runner, QuietPollingLeapsToTheNextCommand)
{
    struct loop {
        const char* name;
        void (*work)(long call);
        bool leaps;
    };
    const loop loops[] = {
        {"only polls", [](long) {}, true},
        {"flips a pixel", [](long) { vga::screen[0][0] ^= 1; }, true},
        {"draws the same pixels", [](long) { vga::screen[1][3] = 4; }, true},
        {"draws a pixel in turn", [](long call) { vga::screen[1][call % 7] = std::uint8_t(call % 5); }, false},
        {"takes random numbers", [](long) { rand15(); }, false},
        {"waits", [](long) { delay(0); }, false},
        {"sounds", [](long) { nosound(); }, false},
    };
    struct outcome {
        long calls;
        double ms;
        std::uint32_t random;
        std::vector<std::uint8_t> screen;
    };
    auto run = [](const loop& l, bool leap) {
        std::memset(vga::screen, 15, sizeof vga::screen);
        srand15(7);
        replay::begin("wait 3333\nmove 1 1", {.endatlast = false, .leap = leap});
        long calls = 0;
        for (int x = -1, y = -1; x != 1 || y != 1; calls++) {
            poll();
            l.work(calls);
            mousedriver::position(x, y);
        }
        return outcome{calls, replay::now(), randomstate(), testing_support::screen()};
    };
    for (const loop& l : loops) {
        outcome leapt = run(l, true), polled = run(l, false);
        EXPECT_EQ(polled.calls, 3333 * 20) << l.name;
        EXPECT_EQ(leapt.calls < polled.calls, l.leaps) << l.name << ": " << leapt.calls << " calls";
        EXPECT_EQ(leapt.ms, polled.ms) << l.name;
        EXPECT_EQ(leapt.random, polled.random) << l.name;
        EXPECT_EQ(leapt.screen, polled.screen) << l.name;
    }
}

TEST(Runner, AStuckTestAborts)
{
    EXPECT_DEATH(
        {
            replay::begin("type a");
            getch();
            getch();
        },
        "key was read after the script's last key");
    EXPECT_DEATH(
        {
            replay::begin("wait 1");
            for (;;)
                poll();
        },
        "ten minutes after its script ended");
    EXPECT_DEATH(replay::begin("jump"), "line 1: unknown command 'jump'");
}

}  // namespace
