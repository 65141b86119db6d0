// Lines, bars and ellipses (not yet built).
#include "platform/graphics.h"

void line(int, int, int, int) {}
void bar(int, int, int, int) {}
void ellipse(int, int, int, int, int, int) {}
void fillellipse(int, int, int, int) {}
