// The Edit menu: which band a press falls in and when the menu closes by
// itself, its first look at the pointer taken before its pause included.
#include <cstring>
#include <string>

#include "editor/menus.h"
#include "tests/menus/menus.h"

namespace menus_test {
namespace {

using testing_support::readfile;
using testing_support::screen;
using testing_support::writefile;

enum action { nothing, cut, copied, pasted };

struct band {
    int y;
    action want;
};

// Cut 41-54, Copy 56-69, Paste 71-84; the text "Copy" starts at y = 52,
// inside the Cut band, and the text "Cut" at y = 37, above it.
constexpr band editbands[] = {
    {38, nothing}, {40, nothing}, {41, cut},    {53, cut},    {54, cut},     {55, nothing},
    {56, copied},  {69, copied},  {70, nothing}, {71, pasted}, {84, pasted}, {85, nothing},
};

// The selection (300,300)-(302,302) black and a red 3×3 picture on the clipboard.
class EditMenu : public withscreen {
protected:
    std::string red = picture(3, 3, std::vector<int>(9, 4));
    std::string black = picture(3, 3, std::vector<int>(9, 0));

    void prepare()
    {
        const std::int16_t chosen[4] = {300, 300, 302, 302};
        std::memcpy(tavrin::select, chosen, sizeof chosen);
        setfillstyle(1, 0);
        bar(300, 300, 302, 302);
        writefile("ccp.dat", red);
    }

    std::string clipboard()
    {
        auto bytes = readfile("ccp.dat");
        return {bytes.begin(), bytes.end()};
    }

    std::set<point> selection()
    {
        std::set<point> all;
        for (int x = 300; x <= 302; x++)
            for (int y = 300; y <= 302; y++)
                all.insert({x, y});
        return all;
    }
};

TEST_F(EditMenu, Bands)
{
    for (const band& b : editbands) {
        SCOPED_TRACE("y = " + std::to_string(b.y));
        prepare();
        auto before = screen();
        std::string y = std::to_string(b.y);
        drive("move 55 27\nwait 100\nmove 60 " + y + "\nwait 20\ndown\nwait 30\nup\nwait 30\nmove 85 " + y +
                  "\nwait 30\n",
              tavrin::editmenu);

        auto marks = changed(before, screen());
        EXPECT_EQ(clipboard(), b.want == copied ? black : red);
        EXPECT_EQ(marks, b.want == cut || b.want == pasted ? selection() : std::set<point>{});
        if (b.want == cut || b.want == pasted) {
            EXPECT_EQ(getpixel(301, 301), b.want == cut ? 15 : 4);
        }
    }
}

struct way {
    int fromx, fromy, ms;  // where the pointer is when the menu opens, and how long it stays
    int x, y;              // where it goes then
    bool stays;            // whether the menu is still open there
};

// The keep-open rectangle is 40 < x < 85, 20 < y < 90, both strict. The
// first look is the one before the 50 ms pause: a pointer that comes in
// during the pause finds the menu closed.
constexpr way editways[] = {
    {55, 27, 100, 85, 60, false}, {55, 27, 100, 40, 60, false}, {55, 27, 100, 60, 90, false},
    {55, 27, 100, 60, 20, false}, {55, 27, 100, 84, 60, true},  {55, 27, 100, 41, 21, true},
    {200, 200, 20, 60, 60, false},
};

TEST_F(EditMenu, ClosesWhenThePointerLeaves)
{
    for (const way& w : editways) {
        SCOPED_TRACE(std::to_string(w.x) + ", " + std::to_string(w.y));
        prepare();
        auto before = screen();
        // Back on Copy afterwards: a press there copies only if the menu stayed open.
        drive("move " + std::to_string(w.fromx) + " " + std::to_string(w.fromy) + "\nwait " + std::to_string(w.ms) +
                  "\nmove " + std::to_string(w.x) + " " + std::to_string(w.y) +
                  "\nwait 20\nmove 60 60\nwait 20\ndown\nwait 30\nup\nwait 30\n",
              tavrin::editmenu);
        EXPECT_EQ(clipboard(), w.stays ? black : red);
        EXPECT_EQ(changed(before, screen()), std::set<point>{});
    }
}

}  // namespace
}  // namespace menus_test
