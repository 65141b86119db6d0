// What the screen says, as text: every text the program writes goes through
// the graphics library, which tells this aid of it (machine/texts.h). The
// aid keeps each with the pixels it left, and reads them back for the screen
// as it is: a text counts as shown while its pixels are still there, so a
// text covered by a menu or a dialog, or cleared, is not read, and one under
// a pop-up comes back when the screen under the pop-up is put back. Texts
// the program writes one character at a time (a text field's) are read as
// one line.
//
// The program's rest points (aids/seam.h) tell its phases apart: what was
// written before the first is the main screen, and what was written since
// the last is what is open over it (a menu, a message box, a dialog).
//
// Keeping the texts costs each text a copy of its pixels, so it is done
// only for a front end that reads the screen out (the page): it asks before
// the program starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/texts.h"
#include "machine/video.h"

namespace screentext {

using screenpixels = std::uint8_t[vga::height][vga::width];

struct line {
    std::string text;
    int x, y, width, height;  // where it stands on the screen
    bool picture;             // written into the canvas (a Text stamp): part of the picture
    bool mainscreen;          // written before the program first rested
    bool open;                // written since it last rested
};

void watch();                                    // from now on keep the texts written (the graphics library's hook set)
void rested(const screenpixels& screen);         // the program rests in its main loop, its screen as given
std::vector<line> lines(const screenpixels& screen);  // the texts a screen shows, in lines, in the order written
void forget();                                   // nothing written yet, for a program started afresh

}  // namespace screentext
