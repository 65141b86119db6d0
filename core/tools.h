// The canvas tools, each one case of the dispatcher.
#pragma once

#include <cstdint>

namespace tavrin {

// ---- Freehand tools ----
void paint();   // id 5: broad brush of three thick lines
void draw();    // id 6: one-pixel pencil
void spray();   // id 11: random dots around the pointer
void erase();   // id 17: white eraser

// ---- Rubber-band tools and the text stamp ----
void myrect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);  // outline as four lines
void drawline();    // id 7: Line
void drawellipse(); // id 8: ellipse
void box();         // id 9: Box
void text();        // id 10: Text
void selection();   // id 16: Select

}  // namespace tavrin
