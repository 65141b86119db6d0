// 8-bit BMP pictures in and out.
#pragma once

namespace tavrin {

int BMPload(int x, int y, const char* a);                  // draw the BMP file a at (x, y) in canvas-viewport terms; 0 or a negative code
int BMPsave(int x, int y, int x1, int y1, const char* a);  // write the screen region as a BMP from the template; 0 or -1

}  // namespace tavrin
