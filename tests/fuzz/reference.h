// Plain readings of the picture formats, written from their rules alone and
// drawn into a copy of the screen, for the harnesses to hold the readers to:
// pixel dumps (with header, or the save-under without) and BMP pictures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/graphics.h"

namespace fuzz {

using screenimage = std::uint8_t[vga::height][vga::width];

struct cliprect {
    int x1, y1, x2, y2;  // inclusive, screen coordinates
};

// Whether a file with header begins with the size of a picture: two
// numbers, neither of them negative. Open tells the user of any other.
bool picturesize(const std::uint8_t* data, std::size_t size);

// A picture file with header, its first pixel at (x1, y1), clipped.
void drawpicture(const std::uint8_t* data, std::size_t size, int x1, int y1, cliprect clip, screenimage& screen);

// A save-under file for the rectangle, clipped to the screen. Positions past
// the end of the file take the colour of its last pixel, or with kept given
// (the screen when the rectangle was saved) what they held then.
void drawsaveunder(const std::uint8_t* data, std::size_t size, int x1, int y1, int x2, int y2,
                   const screenimage* kept, screenimage& screen);

// A BMP file that the import accepts, drawn at the canvas corner.
void drawbmp(const std::uint8_t* data, std::size_t size, screenimage& screen);

}  // namespace fuzz
