// Saved images (not yet built).
#include "platform/graphics.h"

unsigned imagesize(int, int, int, int) { return 0; }
void getimage(int, int, int, int, void*) {}
void putimage(int, int, const void*, int) {}
