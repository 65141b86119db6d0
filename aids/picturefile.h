// Whole-canvas pictures in the program's own pixel-dump format, for the aids:
// the recovery picture written safely and read back, and the digest of what
// a file holds that holds the canvas, as Save writes it.
#pragma once

#include <cstdint>
#include <string>

#include "aids/canvascopy.h"

namespace picturefile {

bool write(const std::string& path, const canvascopy::pixels& p);  // temporary file, fsync, rename; false if any of it failed
bool read(const std::string& path, canvascopy::pixels& p);         // false unless the file is one whole-canvas picture and nothing more
std::uint64_t digest(const canvascopy::pixels& p);                 // the content digest (machine/filehooks.h) of the canvas's picture file

}  // namespace picturefile
