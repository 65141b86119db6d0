// The program's shared state: the command ids, the last mouse poll, the
// drawing options, the text buffers, the selection, the remembered tool and
// the hit-rectangle registry, with the registry's writer and the canvas test.
#pragma once

#include <cstdint>

#include "mouse/mouse.h"

namespace tavrin {

// The command ids: each names a row of the registry and a case of search.
// The main screen registers 0-33, the Filler dialog 34-35, Choose Fonts 37-58.
namespace id {
enum command : std::int16_t {
    none = 0,            // never hit
    file = 1,            // menu buttons
    edit = 2,
    view = 3,
    about = 4,
    paint = 5,           // tool buttons, two a row from here
    draw = 6,
    line = 7,
    ellipse = 8,
    box = 9,
    text = 10,
    spray = 11,
    invert = 12,
    cut = 13,
    copy = 14,
    paste = 15,
    select = 16,
    erase = 17,
    hflip = 18,
    vflip = 19,
    fonts = 20,
    filler = 21,
    selectivesave = 22,
    change = 23,
    bmp = 24,
    firstblank = 25,     // blank buttons
    lastblank = 30,
    close = 31,          // close box of the main window
    palette = 32,
    canvas = 33,         // the last id of the main screen
    fillon = 34,         // Filler dialog
    filloff = 35,
    firstfont = 37,      // Choose Fonts: font samples 0-11
    lastfont = 48,
    firstsize = 49,      // Choose Fonts: sizes 1-10
    lastsize = 58,
    count = 70,          // rows of the registry
};
}  // namespace id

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
inline constexpr char newname[] = "tempo.dat";  // savename at start and after New
extern std::int16_t buttons[id::count][4];  // hit rectangle x1, y1, x2, y2 of each command id
extern std::int16_t select[4];       // the last Select drag, anchor first
extern std::int16_t fnc;       // the remembered canvas tool, 0 for none

void startstate();             // every variable above at its start-up value
void ba(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t n);  // register rectangle n
std::int16_t imagearea();      // poll; 1 when the pointer is strictly inside the canvas
void waitup();                 // poll until no button is down, so one press makes one action
void keepname();               // savename takes a copy of the name just typed in yotext
void selectionbox(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2);  // the selection, left and top corner first

}  // namespace tavrin
