// Where the 640×480 screen sits in the window: the scale the window opens
// at, the letterboxed rectangle of the picture, and positions in the window
// mapped back to screen pixels.
#pragma once

namespace window {

struct area {
    int x, y, w, h;
};

int scalefor(int usablewidth, int usableheight);        // the largest whole scale at which the screen fits, at least 1
area letterbox(int outwidth, int outheight);             // the picture in an output of that size: whole scale, centred
void toscreen(const area& picture, double px, double py, int& x, int& y);  // an output position to screen pixels

}  // namespace window
