// The stroked-font loader under arbitrary files, given as the file of font 1
// in the current directory (the directory graphics mode was entered with).
// A font that loads is whole: every cell has its left edge before its right
// one, the text box has a height; text written in it, or in the fallback
// when it does not load, stays inside the viewport and measures sensibly.
#include <string>

#include "machine/graphics.h"
#include "machine/strokefont.h"
#include "tests/fuzz/checks.h"
#include "tests/fuzz/harness.h"

namespace fuzz {

namespace {

void checkfont(const vga::strokefont& font)
{
    require(font.top < font.bottom, "a font loaded without a text box");
    for (const vga::strokeglyph& g : font.glyphs) {
        require(g.left <= g.right, "a character cell of a loaded font is reversed");
        require(g.points.size() % 2 == 0, "a character of a loaded font has half a point");
    }
}

// Every character the font has and a few on either side of them.
std::string sample()
{
    std::string text;
    for (int c = 28; c < 132; c++)
        text += char(c);
    return text;
}

}  // namespace

int strokefont(const std::uint8_t* data, std::size_t size)
{
    writeinput("rowmant.jhf", data, size);
    settextstyle(0, 0, 1);
    vga::forgetfonts();
    if (const vga::strokefont* font = vga::loadfont(1))
        checkfont(*font);
    graphresult();

    paintpattern();
    setcolor(int(size % 16));
    settextstyle(1, 0, 1 + int(size % 10));
    setviewport(100, 50, 635, 450, 1);
    const std::string text = sample();
    outtextxy(-40, -30, text.c_str());
    require(textwidth(text.c_str()) >= 0 && textheight(text.c_str()) >= 1, "a text measured less than nothing");
    require(viewportis(100, 50, 635, 450), "writing text moved the viewport");
    require(patternoutside(100, 50, 635, 450), "text was written outside the viewport");
    return 0;
}

}  // namespace fuzz
