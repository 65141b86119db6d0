// A copy of the canvas (aids/seam.h) as the aids around the program keep
// it (the undo history, the recovery picture): row by row, one colour 0-15
// per byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "aids/seam.h"

namespace canvascopy {

using pixels = std::array<std::uint8_t, std::size_t(canvas::columns) * canvas::rows>;

void grab(pixels& p);         // the canvas as the screen holds it now
void show(const pixels& p);   // the copy onto the screen's canvas
bool blank(const pixels& p);  // white all over, as at start and after New

// The first and last rows in which the screen's canvas differs from p;
// false if it differs nowhere. Only the rows the graphics library marked
// as written since the last look are compared (vga::written,
// machine/video.h): p must be the canvas as it stood then, in the others.
bool differs(const pixels& p, int& firstrow, int& lastrow);
void looked();  // the screen looked at: no row is marked written
void grabrows(pixels& p, int firstrow, int lastrow);  // those rows of the canvas as the screen holds them now

}  // namespace canvascopy
