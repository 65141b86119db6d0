// Filler: the first press on ON or OFF sets fill and closes it; nothing
// else does.
#include "tests/options/options.h"

namespace options_test {
namespace {

using FillWindow = withscreen;

struct choice {
    const char* what;
    std::string presses;
    int fill;  // afterwards; it starts at the other value
};

// ON at (225,190), OFF at (315,190), the unregistered close box at (341,158).
const choice choices[] = {
    {"ON", click(225, 190), 1},
    {"OFF", click(315, 190), 0},
    {"the close box, the body, a border and the right button first",
     click(341, 158) + click(270, 190) + click(210, 190) + rightclick(225, 190) + click(315, 190), 0},
};

TEST_F(FillWindow, FillerChoices)
{
    using namespace tavrin;
    for (const choice& c : choices) {
        SCOPED_TRACE(c.what);
        fill = std::int16_t(1 - c.fill);
        EXPECT_TRUE(restores(c.presses, tavrin::fillwindow));
        EXPECT_EQ(fill, c.fill);
        EXPECT_EQ(loopmain, 1);
    }
}

}  // namespace
}  // namespace options_test
