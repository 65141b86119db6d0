// Stroked fonts, read from font files in the Hershey format (.jhf): each
// character a list of pen strokes on a grid, drawn as lines at a scale. A
// pen position with no stroke to or from it draws nothing but still counts
// for the text box, which runs from the highest to the lowest point.
#pragma once

#include <cstdint>
#include <vector>

namespace vga {

inline constexpr int firstchar = 32;   // the files hold characters 32 to 127
inline constexpr int charcount = 96;

struct strokeglyph {
    int left = 0, right = 0;           // the character cell on the grid: the advance is right - left
    std::vector<std::int8_t> points;   // x, y pairs, y downwards; a pen lift is the pair (penup, 0)
};
inline constexpr std::int8_t penup = -128;

struct strokefont {
    strokeglyph glyphs[charcount];
    int top = 0, bottom = 0;           // highest and lowest grid row of any character: the text box
    double xscale = 1, yscale = 1;     // pixels per grid unit at character size 4
    bool heavy = false;                // strokes drawn with a pen about a grid unit broad, at least two pixels
};

const strokefont* loadfont(int number);  // stroked font 1-10, loaded on first use; null (and an error noted) if it cannot be
void forgetfonts();                      // drop the loaded fonts, so the next use reads them afresh
bool isfontfile(const char* name);       // whether name is the file name of one of the stroked fonts

}  // namespace vga
