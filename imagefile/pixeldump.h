// Pixel-dump files: pictures, the clipboard and the save-under of pop-ups,
// one byte per pixel (colour + 28), column by column.
#pragma once

namespace tavrin {

void saveimage(int x1, int y1, int x2, int y2, const char* filename);  // rectangle with header to a picture file; tells the user if it failed or the name is the program's
void loadimage(int x1, int y1, const char* filename);   // picture file at (x1, y1), clipped to the canvas
void backtotal(int x1, int y1, int x2, int y2, int mode);  // clipboard "ccp.dat": 0 copy, 1 paste at (x1, y1); tells the user if it failed
void clearclipboard();                                   // the empty clipboard of start-up; tells the user if it cannot be used
void back(int x1, int y1, int x2, int y2, int mode);    // save-under "ta~temp.dat": 0 save, 1 restore

}  // namespace tavrin
