// The canvas tools, each one case of the dispatcher.
#pragma once

#include <cstdint>

namespace tavrin {

// ---- Freehand tools ----
void paint();   // id::paint: broad brush of three thick lines
void draw();    // id::draw: one-pixel pencil
void spray();   // id::spray: random dots around the pointer
void erase();   // id::erase: white eraser

// ---- Rubber-band tools and the text stamp ----
void myrect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);  // outline as four lines
void drawline();    // id::line: Line
void drawellipse(); // id::ellipse: ellipse
void box();         // id::box: Box
void text();        // id::text: Text
void selection();   // id::select: Select

// ---- BMP import ----
void importbmp(const char* name);  // the BMP file at the canvas's corner, or a message saying why not

}  // namespace tavrin
