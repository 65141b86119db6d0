// The widget toolkit: graphics start-up and the window-like pictures that
// every screen of the program is made of, drawn straight onto the screen.
#pragma once

namespace tavrin {

// ---- Graphics start-up ----
void initaddons(const char* dir);  // enter 640×480×16 graphics with driver and fonts from dir, show the pointer

// ---- Windows, buttons, bevels, text fields and menus ----
void openwindow(int x1, int y1, int x2, int y2, const char* text, int fillst, int titlecolor, int darkshade,
                int lightshade, int normalshade);                        // window with title bar and close box
void buttonon(int x1, int y1, int x2, int y2, const char* text, int spc);  // light grey button with its label
void buttoneffect(int x1, int y1, int x2, int y2);                        // raised bevel: white over dark grey
void buttonclick(int x1, int y1, int x2, int y2);                         // sunken bevel: black over white
void textfield(int x1, int y1, int length);                               // white field of length characters
void menu(int xcol, int ycol, const char* const* list, int height, int width);  // drop-down box of height entries

// ---- Check box, progress bar and marquee ----
void checkbox(int x1, int y1, int status);                      // box, ticked when status is 1
void progressbar(int x1, int y1, int status, int display);      // display 0 the whole bar, 1 the green fill only
void marquee(const char* text, int x1, int y1, int x2, int dir);  // text moving once from x2 to x1 along row y1

}  // namespace tavrin
