// Text (not yet built).
#include "platform/graphics.h"

void settextstyle(int, int, int) {}
void outtextxy(int, int, const char*) {}
int textwidth(const char*) { return 0; }
int textheight(const char*) { return 0; }
