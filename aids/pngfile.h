// PNG pictures of the 16 colours: any PNG read and brought to the nearest of
// the colours, pictures written as palette PNGs of the 16 colours (colour n
// is index n), 4 bits a pixel for pictures, 8 for the runner's shots of the
// screen. PNG by name, the converter and the shots all go through here;
// libpng decodes and encodes natively (pngfile.cpp), stb's inflate on the
// page (stb/pngfile.cpp), and both share the look at the header and the read
// by name (pngheader.cpp) and what becomes of the pixels (pngfit.h).
//
// Reading is bounded whatever the file holds: a PNG of more pixels, or whose
// rows take more bytes once inflated, than the limits below is too large;
// ancillary chunks that could only cost (text, profiles) are passed over
// unread, and decoding stops once the rows are complete, whatever follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "aids/picture.h"
#include "aids/pngfit.h"
#include "aids/seam.h"

namespace pngfile {

inline constexpr std::uint64_t mostpixels = 24'000'000;       // the most pixels read (a 6000 × 4000 photograph)
inline constexpr std::uint64_t mostrowbytes = 40ull << 20;    // the most bytes the rows take once inflated

enum class outcome { read, cannotopen, toolarge, notpng };

// Beyond the bounds: refused as toolarge, or scaled down to fit.
enum class sizing { refuse, fit };

inline constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
inline constexpr std::size_t headersize = 29;  // the signature and the header chunk's data, its CRC left out

// What the header says of the picture.
struct layout {
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourtype = 0;
    bool interlaced = false;
    int channels() const;                 // samples a pixel: 1 to 4
    std::uint64_t rowbytes() const;       // the inflated rows, their filter bytes and every pass included
};

// The first n bytes of a file: notpng unless they begin a PNG, toolarge for
// a picture beyond the limits (or, refused, beyond the bounds), read with
// the layout otherwise; detail says what is wrong.
outcome header(const std::uint8_t* head, std::size_t n, layout& l, sizing s, std::string& detail,
               bounds largest = canvassize);

// Reads the picture; detail says what went wrong in words for a person, lost
// what the picture does not hold of the file. Only regular files are read.
outcome read(const char* name, picture& p, std::string& detail, loss& lost, sizing s = sizing::refuse,
             bounds largest = canvassize);
outcome read(std::FILE* f, picture& p, std::string& detail, loss& lost, sizing s = sizing::refuse,
             bounds largest = canvassize);  // from the start of an open stream

// The PNG's bytes, bits (4 or 8) to a pixel; false for an empty picture.
bool encode(const picture& p, std::vector<std::uint8_t>& out, int bits = 4);

}  // namespace pngfile
