// The graphics library's state (not yet built).
#include "platform/graphics.h"

namespace vga {
// Rows come first, so a pixel is screen[y][x], one byte each. The calls below leave it unchanged,
// and graphresult gives 0.
std::uint8_t screen[height][width];
clipping clip;
}

void initgraph(int*, int*, const char*) {}
void closegraph() {}
int graphresult() { return 0; }
void setcolor(int) {}
int getcolor() { return 0; }
void setfillstyle(int, int) {}
void setlinestyle(int, unsigned, int) {}
void setwritemode(int) {}
void setviewport(int, int, int, int, int) {}
