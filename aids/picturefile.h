// Whole-canvas pictures in the program's own pixel-dump format, for the
// machine's aids: the recovery picture written safely and read back, and a
// picture of the program's compared with the canvas.
#pragma once

#include <string>

#include "aids/canvascopy.h"

namespace picturefile {

bool write(const std::string& path, const canvascopy::pixels& p);  // temporary file, fsync, rename; false if any of it failed
bool read(const std::string& path, canvascopy::pixels& p);         // false unless the file is one whole-canvas picture
bool holds(const std::string& name, const canvascopy::pixels& p);  // the program's file, read as the program reads it, is exactly p

}  // namespace picturefile
