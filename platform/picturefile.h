// Whole-canvas pictures in the program's own pixel-dump format, for the
// machine's aids: written safely, read strictly, compared with the canvas.
#pragma once

#include <string>

#include "platform/canvascopy.h"

namespace picturefile {

bool write(const std::string& path, const canvascopy::pixels& p);  // temporary file, fsync, rename; false if any of it failed
bool read(const std::string& path, canvascopy::pixels& p);         // false unless the file is one whole-canvas picture

}  // namespace picturefile
