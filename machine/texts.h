// What the graphics library tells of the texts it writes: each text, once
// it is drawn, with its place, its colour and whether it was written into a
// part of the screen (a viewport) rather than the whole, so that an aid can
// read the screen back as text. The aids set the hook (aids/screentext.h);
// the library names no one.
#pragma once

namespace vga {

struct writtentext {
    const char* text;
    int x, y;           // its top-left corner on the screen, absolute
    int width, height;  // textwidth and textheight of it, in the style it was written in
    int colour;
    bool inviewport;    // written with a viewport smaller than the screen set (the canvas)
};

using textwatcher = void (*)(const writtentext& t);
void watchtexts(textwatcher seen);  // seen() after each text is written; nullptr for none

}  // namespace vga
