// The File and Edit menus and the clipboard operations.
#pragma once

namespace tavrin {

void filemenu();  // New, Open, Save, Save As, Exit
void editmenu();  // Cut, Copy, Paste
void cut();       // whiten the selection
void copy();      // selection to the clipboard file
void paste();     // clipboard file at the selection's first corner

void openposted();  // files dropped on the window or named at start: opened as Open, BMPs as the BMP button imports them

}  // namespace tavrin
