// The program's pixel-dump pictures, read and written in memory for every
// reader outside the program's own (PNG by name, the recovery picture, the
// check of a file posted to open, the converter): two header lines, the
// number of columns less one and of rows less one, each ending in CR LF,
// then one byte a pixel, colour + 28, column by column.
//
// The reader is strict where the program's own is lenient: each header line
// is an optional '-' and one to twelve digits, ending in CR LF or a bare LF;
// the size lies within the bounds the caller gives; every pixel is there and
// is one of the 16 colours. What follows the last pixel is not part of the
// picture: the reading says where the pixels end, and a caller that wants
// nothing after them checks it.
//
// The file versions are thin wrappers around the same code: a file read
// whole but for what lies past the largest picture the bounds allow, and a
// file replaced whole (machine/replace.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "aids/picture.h"

namespace dumpcodec {

inline constexpr int firstbyte = 28;  // the byte of colour 0; colour n is firstbyte + n

enum class fault {
    none,
    noheader,    // the first two lines are not two numbers
    badsize,     // a size below one pixel or beyond the bounds
    cutshort,    // fewer pixel bytes than the size announces
    notacolour,  // a pixel byte outside 28-43
};

struct reading {
    fault what = fault::none;
    long columns = 0, rows = 0;  // the size the header announces, once it is read
    std::size_t pixels = 0;      // the pixel bytes there are, when cut short
    int column = 0, row = 0;     // the pixel whose byte is no colour
    std::size_t end = 0;         // just past the header (header) or the last pixel (decode)
    bool more = false;           // bytes follow the last pixel
    int error = 0;               // the file could not be read: an errno, or notregular (the reading then says nothing more)
};

struct bounds {
    int columns, rows;  // the largest picture taken
};

std::vector<std::uint8_t> encode(const picture& p);  // the header and the pixels

reading header(const std::uint8_t* bytes, std::size_t n);  // the header alone: noheader, or the size and where the pixels begin
reading decode(const std::uint8_t* bytes, std::size_t n, bounds b, picture& p);  // p filled when what is fault::none

// ---- Files ----
std::size_t largest(bounds b);  // the most bytes a picture within the bounds takes
int load(const char* name, std::size_t limit, std::vector<std::uint8_t>& bytes);  // at most limit bytes of a regular file: 0, or why not
int load(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes);  // at most limit bytes of an open file from its start: 0, or why not
reading read(const char* name, bounds b, picture& p);  // the file's picture, as decode reads it
int write(const char* name, const picture& p);  // the file replaced by the picture's dump: 0, or why not

}  // namespace dumpcodec
