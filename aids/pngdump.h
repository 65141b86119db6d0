// Pictures under names ending ".png": the file layer reads a PNG as the pixel
// dump the program expects and writes the dump the program hands it as a
// PNG, so the program's own readers and writers work on PNGs unchanged.
// The converter writes its pictures' dumps here too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "aids/pngfile.h"

namespace pngdump {

inline constexpr int firstbyte = 28;  // the byte of colour 0 in a dump; colour n is firstbyte + n

bool ispng(const char* name);  // the name ends in ".png", in any case
const char* todump(std::FILE* f, std::vector<std::uint8_t>& dump);  // nullptr, or why not, in the program's words
std::vector<std::uint8_t> dumpof(const pngfile::picture& p);  // the header, CR LF after each line, and the pixels
bool topng(const std::vector<std::uint8_t>& dump, std::vector<std::uint8_t>& png);  // false if the bytes are no whole picture

}  // namespace pngdump
