// The console: the text screen and the keyboard.
#pragma once

void clrscr();  // clear the text screen
int getch();    // wait for one key, no echo; arrows and function keys come as 0 and then their scan code

// ---- What the front ends and the aids read of it ----
namespace keyboard {
// Whether the program is reading keys: it has called getch and made no
// mouse-driver call since. A program that reads a line waits in getch, and
// between two keys only draws them; so a key that comes while it draws is
// still text for it, and one that comes after it went back to the mouse is not.
bool reading();  // any thread
void mousecalled();  // the mouse driver's: the program made a driver call
unsigned long keysread();  // how many key bytes getch has handed the program so far
}  // namespace keyboard
