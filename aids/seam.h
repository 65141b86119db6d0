// The seam between the program and the aids built around it, and the one
// header of the aids that the program includes: the canvas and the
// clipboard file both sides know, the pictures the BMP button takes (which the converter makes too), and
// the program's only two calls into the aids.
//
// The aids attach their hooks to the machine's devices (machine/filehooks.h)
// at static initialisation, from the file that defines the rest point
// (aids/session.cpp). Every program links that file, since the program's
// main loop rests there, and so does every in-process test, through the
// runner, which hands undo and redo to the session: the file layer's notes,
// PNG by name and the posted file read once work everywhere without a
// front end or a test having to ask for them. (The rubber band's hook is
// the kit's, set by the front end that watches the band: frontends/kit/band.h.)
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "machine/palette.h"

// ---- The canvas ----
// The screen rectangle the user paints on, inclusive; white at start.
namespace canvas {
inline constexpr int left = 100, top = 50, right = 635, bottom = 450;
inline constexpr int columns = right - left + 1;
inline constexpr int rows = bottom - top + 1;
}  // namespace canvas

namespace tavrin {

// ---- The clipboard file ----
// Where Copy puts the selection and Paste takes it from, in the program's
// own picture format; the desktop clipboard is mirrored in it.
inline constexpr const char* clipboardfile = "ccp.dat";

// ---- The BMP button's pictures ----

// The BMP palette index written for each screen colour, and the palette of
// the export template that follows from it.
inline constexpr std::uint8_t bmpindex[16] = {0, 12, 4, 5, 16, 7, 13, 15, 1, 10, 18, 24, 2, 21, 22, 14};

// Each index of the colour table holds the RGB of its screen colour; every other index is black.
inline constexpr std::array<vga::rgb, 256> bmppalette = [] {
    std::array<vga::rgb, 256> table{};
    for (int c = 0; c < 16; c++)
        table[bmpindex[c]] = vga::palette[c];
    return table;
}();

// What the import takes: the rule for the rows, read from the lowest byte of
// the file-size field, and the largest picture.
inline constexpr std::uint8_t unpaddedrows = 70;  // size byte: each row exactly the width
inline constexpr std::uint8_t longerrows = 250;   // size byte: each row two bytes longer, one more column drawn
inline constexpr int bmpwidest = 600, bmphighest = 400;

}  // namespace tavrin

// ---- The program's calls into the aids ----

// The program's main loop rests here at the start of each pass; picturename
// is what Save writes. The undo history, the title and the recovery picture
// act only here (aids/session.h).
void restpoint(const char* picturename);

// A file the user asked to open from outside the program (dropped on the
// window, named on the command line), as the program is to open it.
struct postedfile {
    std::string name;               // relative to the current directory when the file lies in it or below, else as given
    bool bmp = false;               // a BMP: imported as the BMP button imports it
    const char* problem = nullptr;  // why it is no picture to open, in the program's words; nullptr when it is one
};

// The oldest file posted and not yet taken; false if there is none. The file
// is read here, once: the program's next reading of it reads what was read.
bool nextposted(postedfile& f);
