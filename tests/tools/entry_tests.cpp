// A press on a canvas tool's button only remembers the tool; Paint and Erase
// draw their button sunk once more themselves.
#include <gtest/gtest.h>

#include <string>

#include "core/loop.h"
#include "core/state.h"
#include "editor/mainscreen.h"
#include "frontends/replay/replay.h"
#include "tests/support/support.h"
#include "tests/tools/canvas.h"

namespace {

using namespace tooltest;
namespace id = tavrin::id;

// Presses each tool button by script and checks that fnc takes the tool's id while the screen
// stays as it was, or gains just the sunk button where the tool draws that itself. Each case first
// makes a reference screen with toolset, then starts the program again for the press, so the two
// screens differ by the button alone.
struct entry {
    int id;
    bool sinks;  // the tool itself draws its button sunk
};

void PrintTo(const entry& e, std::ostream* os)
{
    *os << "id " << e.id;
}

class ButtonEntry : public ::testing::TestWithParam<entry> {};

TEST_P(ButtonEntry, RemembersTheToolAndTouchesNoCanvas)
{
    testing_support::tempdir here;
    entry e = GetParam();

    testing_support::resetprogram();
    tavrin::start();
    tavrin::toolset(e.id);
    picture sunk = shot();

    testing_support::resetprogram();
    tavrin::start();
    picture before = shot();
    const std::int16_t* r = tavrin::buttons[e.id];
    // The middle of the button, halving the sums of its left and right and its top and bottom.
    replay::begin("move " + std::to_string((r[0] + r[2]) / 2) + " " + std::to_string((r[1] + r[3]) / 2) +
                  "\ndown\nwait 5\nup\n");
    tavrin::search(std::int16_t(e.id));

    EXPECT_EQ(tavrin::fnc, e.id);
    // If a sunk button looked like a raised one, the next check would pass whatever sinks says.
    ASSERT_FALSE(same(sunk, before));
    EXPECT_TRUE(same(shot(), e.sinks ? sunk : before));
}

INSTANTIATE_TEST_SUITE_P(Tools, ButtonEntry,
                         ::testing::Values(entry{id::paint, true}, entry{id::draw, false}, entry{id::line, false},
                                           entry{id::ellipse, false}, entry{id::box, false}, entry{id::text, false},
                                           entry{id::spray, false}, entry{id::select, false}, entry{id::erase, true}),
                         [](const auto& info) { return "id" + std::to_string(info.param.id); });

}  // namespace
