// Pictures under names ending ".png": read, a PNG is the pixel dump the
// program expects, and the dump the program writes is stored as a PNG, so
// that the program's own readers and writers work on PNGs unchanged. The
// file layer reaches this through its translator (machine/filehooks.h),
// which aids/session.cpp attaches.
#pragma once

#include <cstdint>
#include <vector>

namespace pngnames {

bool ispng(const char* name);                                   // the name ends in ".png", in any case
// The PNG name open as fd as a dump: nullptr, or why not in the program's
// words. One larger than the canvas is scaled down to fit, and the user told so.
const char* todump(const char* name, int fd, std::vector<std::uint8_t>& dump);
bool topng(const std::vector<std::uint8_t>& dump, std::vector<std::uint8_t>& png);  // false if the bytes are no whole picture

}  // namespace pngnames
