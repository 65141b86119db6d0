// Whole-canvas transforms, row by row on the screen.
#pragma once

namespace tavrin {

void invertcolors();    // every canvas colour c becomes 15 - c
void fliphorizontal();  // mirror columns 101-634 left to right
void flipvertical();    // mirror rows 50-450 top to bottom
void changer(int col);  // every canvas pixel of colour col takes icolor

}  // namespace tavrin
