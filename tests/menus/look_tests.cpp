// How the open menus look: every item's text inside the box, with a pixel of
// the box's face between it and the bevel all round.
#include <string>
#include <vector>

#include "editor/menus.h"
#include "tests/menus/menus.h"

namespace menus_test {
namespace {

struct openmenu {
    const char* name;
    const char* script;  // opens the menu, shoots it and leaves
    void (*call)();
    int x1, y1, x2, y2;  // the drawn box
    int inkleast;        // black pixels its items make at the least
};

using MenuLook = withscreen;

TEST_F(MenuLook, ItemsKeepAPixelOfFaceToTheBevel)
{
    const openmenu menus[] = {
        {"File", "move 20 27\nwait 10\nshot open.png\nmove 300 300\nwait 10\n", tavrin::filemenu, 5, 40, 61, 125, 100},
        {"Edit", "move 55 27\nwait 100\nshot open.png\nmove 300 300\nwait 10\n", tavrin::editmenu, 40, 35, 80, 90, 50},
    };
    for (const openmenu& m : menus) {
        SCOPED_TRACE(m.name);
        drive(m.script, m.call);
        std::vector<std::uint8_t> shot;
        int width = 0, height = 0;
        ASSERT_TRUE(testing_support::readpng("open.png", shot, width, height));
        auto at = [&](int x, int y) { return shot[std::size_t(y) * std::size_t(width) + std::size_t(x)]; };
        int ink = 0;
        for (int y = m.y1 + 1; y < m.y2; y++)
            for (int x = m.x1 + 1; x < m.x2; x++) {
                const bool ring = x == m.x1 + 1 || x == m.x2 - 1 || y == m.y1 + 1 || y == m.y2 - 1;
                if (ring) {
                    ASSERT_EQ(at(x, y), 7) << x << "," << y;
                }
                ink += at(x, y) == 0;
            }
        EXPECT_GE(ink, m.inkleast);
    }
}

}  // namespace
}  // namespace menus_test
