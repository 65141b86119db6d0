// A copy of the canvas, the screen rectangle (100,50)-(635,450), as the
// machine's aids around the program keep it (the undo history, the recovery
// picture): row by row, one colour 0-15 per byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace canvascopy {

inline constexpr int left = 100, top = 50, right = 635, bottom = 450;  // on the screen, inclusive
inline constexpr int columns = right - left + 1;
inline constexpr int rows = bottom - top + 1;

using pixels = std::array<std::uint8_t, std::size_t(columns) * rows>;

void grab(pixels& p);         // the canvas as the screen holds it now
void show(const pixels& p);   // the copy onto the screen's canvas
bool blank(const pixels& p);  // white all over, as at start and after New

}  // namespace canvascopy
