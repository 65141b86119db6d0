// Pixel-dump files: pictures, clipboard and save-under.
#include "imagefile/pixeldump.h"

namespace tavrin {

void saveimage(int, int, int, int, const char*) {}  // not yet built

void loadimage(int, int, const char*) {}  // not yet built

void backtotal(int, int, int, int, int) {}  // not yet built

void back(int, int, int, int, int) {}  // not yet built

}  // namespace tavrin
