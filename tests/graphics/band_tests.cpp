// The moment the rubber band stands whole: a drag's band drawn twice in
// exclusive-or mode between two driver calls is reported once, between the
// two drawings, when the screen holds it; nothing else is.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "core/tools.h"
#include "frontends/kit/band.h"
#include "tests/graphics/screen.h"

namespace graphics_test {
namespace {

using Band = fresh;

int told = 0;
std::set<point> seen;  // the band's pixels when it was reported

void whole()
{
    told++;
    seen = pixels(14);
}

TEST_F(Band, ABandDrawnTwiceBetweenTwoPollsIsReportedOnceWhileItStandsWhole)
{
    struct row {
        const char* what;
        int mode;
        std::function<void()> draw;
        int reports;
        std::set<point> band;  // what the screen holds at the report
    };
    const std::set<point> line4 = {{10, 10}, {11, 10}, {12, 10}, {13, 10}};
    const std::set<point> box = {{21, 20}, {20, 21}, {22, 21}, {21, 22}};  // 20..22: the corners drawn twice
    const row rows[] = {
        {"a line twice", 1, [] { line(10, 10, 13, 10); line(10, 10, 13, 10); }, 1, line4},
        {"a box twice", 1, [] { tavrin::myrect(20, 20, 22, 22); tavrin::myrect(20, 20, 22, 22); }, 1, box},
        {"a line twice in the canvas viewport", 1,
         [] {
             setviewport(5, 5, 100, 100, 1);
             line(5, 5, 8, 5);
             line(5, 5, 8, 5);
             setviewport(0, 0, 639, 479, 1);
         },
         1, line4},
        {"one line", 1, [] { line(10, 10, 13, 10); }, 0, {}},
        {"two lines that differ", 1, [] { line(10, 10, 13, 10); line(10, 11, 13, 11); }, 0, {}},
        {"a line twice in copy mode", 0, [] { line(10, 10, 13, 10); line(10, 10, 13, 10); }, 0, {}},
    };
    band::watch(whole);
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::memset(vga::screen, 0, sizeof vga::screen);
        setcolor(14);
        setwritemode(r.mode);
        told = 0;
        seen.clear();
        band::poll();
        r.draw();
        band::poll();
        setwritemode(0);
        EXPECT_EQ(told, r.reports);
        EXPECT_EQ(seen, r.band);
    }
    band::watch(nullptr);
}

}  // namespace
}  // namespace graphics_test
