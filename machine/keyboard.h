// The console: the text screen and the keyboard.
#pragma once

void clrscr();  // clear the text screen
int getch();    // wait for one key, no echo; arrows and function keys come as 0 and then their scan code

namespace keyboard {
unsigned long keysread();  // how many key bytes getch has handed the program so far
}
