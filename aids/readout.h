// The screen read out for those who cannot see it: what is open over the
// main screen (a message box, a dialog, a menu) with its texts in reading
// order, the tool whose button looks pressed, the current colour, and what
// lies under the pointer, all from the texts the screen shows
// (aids/screentext.h) and its pixels. A front end hands them to assistive
// technology (the page, to an ARIA live region).
#pragma once

#include <string>
#include <vector>

#include "aids/screentext.h"

namespace readout {

struct reading {
    std::vector<std::string> open;  // the texts of what is open, top to bottom, left to right; empty when nothing is
    std::string tool;               // the label of the tool bar's button that looks pressed, "" for none
    int colour = 0;                 // the current colour, as its box shows it
    bool operator==(const reading&) const = default;
};

reading now(const screentext::screenpixels& screen);
std::string colourname(int colour);                                    // "light red"
std::string where(int x, int y, const screentext::screenpixels& screen);  // "x 200, y 150 on the canvas, white"

}  // namespace readout
