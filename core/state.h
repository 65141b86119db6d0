// The program's shared state: the last mouse poll, the drawing options, the
// text buffers, the selection, the remembered tool and the hit-rectangle
// registry, with the registry's writer and the canvas test.
#pragma once

#include <cstdint>

#include "mouse/mouse.h"

namespace tavrin {

extern std::int16_t x;         // pointer column of the last poll
extern std::int16_t y;         // pointer row of the last poll
extern std::int16_t button;    // buttons of the last poll: bit 0 left, bit 1 right, bit 2 middle
extern std::int16_t font;      // font of the Text tool, 0-11
extern std::int16_t fill;      // 1: ellipse and Box fill their shapes
extern std::int16_t loopmain;  // non-zero while the innermost loop is to go on
extern std::int16_t fontsize;  // character size of the Text tool, 1-10
extern std::int16_t fontwc;    // picks made in the open Choose Fonts dialog
extern std::uint16_t icolor;   // current drawing colour
extern char title[11];         // "Tavrin 3.1"
extern char yotext[30];        // the text typed in the last text-entry dialog
extern char savename[30];      // the file that File > Save writes
extern std::int16_t buttons[70][4];  // hit rectangle x1, y1, x2, y2 of each command id
extern std::int16_t select[4];       // the last Select drag, anchor first
extern std::int16_t fnc;       // the remembered canvas tool, 0 for none
extern mouse m;                // the one mouse

void ba(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t n);  // register rectangle n
std::int16_t imagearea();      // poll; 1 when the pointer is strictly inside the canvas
void waitup();                 // poll until no button is down, so one press makes one action
void keepname();               // savename takes a copy of the name just typed in yotext
void selectionbox(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2);  // the selection, left and top corner first

}  // namespace tavrin
