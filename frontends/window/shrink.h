// The picture in a window smaller than the screen: each pixel of the window
// the average colour of the screen pixels of its area, so that a stroke one
// pixel wide comes out softer but is never lost, as it would be if whole
// rows and columns of the screen were left out.
#pragma once

#include <SDL_surface.h>

#include <vector>

#include "frontends/kit/pointer.h"
#include "frontends/window/geometry.h"

namespace shrink {

struct spans {
    std::vector<int> columns;  // for each column of the picture, and one past the last, the first screen column it covers
    std::vector<int> rows;     // and so for its rows
};

spans plan(const window::area& picture);  // for a picture smaller than the screen both ways
// Screen rows top to bottom, inclusive, of shown, onto the surface at the
// picture's place; the rectangle of the surface painted.
SDL_Rect paint(SDL_Surface* surface, const window::area& picture, const spans& p, const pointer::screenful& shown,
               int top, int bottom);

}  // namespace shrink
