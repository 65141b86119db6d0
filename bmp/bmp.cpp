// 8-bit BMP import and export.
#include "bmp/bmp.h"

namespace tavrin {

int BMPload(int, int, const char*) { return 0; }  // not yet built

int BMPsave(int, int, int, int, const char*) { return 0; }  // not yet built

}  // namespace tavrin
