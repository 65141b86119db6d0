// What the tool tests share: a canvas set out on a dark grey screen, runs of
// the remembered tool under a script of mouse input, and ways to look at the
// screen afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tooltest {

inline constexpr int around = 8;  // dark grey off the canvas, so a mark there in any colour shows

struct point {
    int x, y;
    bool operator==(const point&) const = default;
};

inline void PrintTo(const point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

using picture = std::vector<std::uint8_t>;

// The program afresh: the screen dark grey, the canvas (100,50)-(635,450) in
// paper, the tool remembered in fnc, the current colour set, the pointer shown.
void canvas(int tool, int paper = 15, int colour = 4);

// One press on the canvas under the script, as the event loop hands it on.
void press(const std::string& script);

// Presses on the canvas again and again, as the event loop makes them, until
// the script's time reaches ms.
void pressfor(const std::string& script, double ms);

picture shot();                                             // the screen now
std::vector<point> changes(const picture& before);          // pixels that differ from before, row by row
::testing::AssertionResult same(const picture& got, const picture& want);  // names the first difference
bool offcanvas(int x, int y);                               // outside (100,50)-(635,450)
::testing::AssertionResult untouchedoff(const picture& before);  // no pixel off the canvas changed

// The pointer is shown and free to go anywhere on the screen again.
void expectreleased();

}  // namespace tooltest
