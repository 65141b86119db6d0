// The option dialogs, Filler and Choose Fonts: they register their buttons
// above the main screen's ids and run a nested event loop over them; the
// dispatcher does each button's work and ends the nested loop.
#include <algorithm>
#include <iterator>

#include "addons/addons.h"
#include "core/loop.h"
#include "core/state.h"
#include "editor/dialogs.h"
#include "imagefile/pixeldump.h"
#include "machine/colours.h"
#include "machine/graphics.h"

namespace tavrin {

namespace {

constexpr const char* t[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// Fonts 9 and 10 show their sample in font 3.
int samplefont(int f)
{
    return f == 9 || f == 10 ? 3 : f;
}

}  // namespace

void fillwindow()
{
    m.hidemouseptr();
    back(200, 150, 350, 200, 0);
    openwindow(200, 150, 350, 200, "Filler", 1, brown, green, lightgrey, lightgreen);
    buttonon(210, 183, 240, 198, "ON", 4);
    ba(210, 183, 240, 198, id::fillon);
    buttonon(300, 183, 330, 198, "OFF", 4);
    ba(300, 183, 330, 198, id::filloff);
    m.showmouseptr();
    loop(id::fillon, id::filloff);
    m.hidemouseptr();
    back(200, 150, 350, 200, 1);
    loopmain = 1;
    m.showmouseptr();
    // The closing press lies over the canvas: it must not reach the tool.
    waitup();
}

void fontwindow()
{
    m.hidemouseptr();
    back(200, 100, 405, 350, 0);
    openwindow(200, 100, 405, 350, "Choose Fonts", 1, red, black, lightgrey, lightred);
    settextstyle(2, 0, 4);
    for (int r = 0; r < 6; r++) {
        for (int side = 0; side < 2; side++) {
            int f = 2 * r + side;
            int x1 = 205 + 100 * side, y1 = 120 + 30 * r;
            settextstyle(samplefont(f), 0, 1);
            buttonon(x1, y1, x1 + 95, y1 + 25, "Tavrin", 2);
            ba(std::int16_t(x1), std::int16_t(y1), std::int16_t(x1 + 95), std::int16_t(y1 + 25), std::int16_t(id::firstfont + f));
        }
    }
    const char* labels[10];
    std::copy(std::begin(t), std::end(t), labels);
    settextstyle(2, 0, 4);
    for (int k = 0; k < 10; k++) {
        int x1 = 205 + 16 * k;
        buttonon(x1, 330, x1 + 15, 345, labels[k], 2);
        ba(std::int16_t(x1), 330, std::int16_t(x1 + 15), 345, std::int16_t(id::firstsize + k));
    }
    m.showmouseptr();
    loop(id::firstfont, id::lastsize);
    loopmain = 1;
    fontwc = 0;
    m.hidemouseptr();
    back(200, 100, 405, 350, 1);
    m.showmouseptr();
    waitup();
}

}  // namespace tavrin
