// The modal windows: text entry, message box, option dialogs and About box.
#pragma once

namespace tavrin {

void textgetter(const char* quest);  // ask for one line of text, leave it in yotext
void say(const char* text);          // show a message until OK is pressed
void fillwindow();                   // Filler: ON or OFF
void fontwindow();                   // Choose Fonts: two picks of font or size
void aboutwindow();                  // About box, closed by any press

}  // namespace tavrin
