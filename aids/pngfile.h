// PNG pictures of the 16 colours: any PNG read and brought to the nearest of
// the colours, pictures written as palette PNGs of the 16 colours (colour n
// is index n), 4 bits a pixel for pictures, 8 for the runner's shots of the
// screen. PNG by name, the converter and the shots all go through here;
// libpng decodes and encodes natively (pngfile.cpp), stb on the page
// (stb/pngfile.cpp), and both share the look at the header and the read by
// name (pngheader.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "aids/picture.h"
#include "aids/seam.h"

namespace pngfile {

// The largest picture read: the canvas, unless a caller takes larger ones.
struct bounds {
    int width, height;
    bool operator==(const bounds&) const = default;
};
inline constexpr bounds canvassize{canvas::columns, canvas::rows};

enum class outcome { read, cannotopen, toolarge, notpng };

inline constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
inline constexpr std::size_t headersize = 24;  // the signature and the header chunk as far as the size

// The first n bytes of a file: notpng unless they begin a PNG, toolarge for
// a picture beyond the bounds, read with its size otherwise; detail says
// what is wrong.
outcome header(const std::uint8_t* head, std::size_t n, std::uint32_t& width, std::uint32_t& height, std::string& detail,
               bounds largest = canvassize);

// Reads the picture; detail says what went wrong in words for a person.
// Only regular files are read; a picture beyond the bounds is too large.
outcome read(const char* name, picture& p, std::string& detail, bounds largest = canvassize);
outcome read(std::FILE* f, picture& p, std::string& detail, bounds largest = canvassize);  // from the start of an open stream

// The PNG's bytes, bits (4 or 8) to a pixel; false for an empty picture.
bool encode(const picture& p, std::vector<std::uint8_t>& out, int bits = 4);

}  // namespace pngfile
