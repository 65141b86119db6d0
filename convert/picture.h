// A picture in memory for the converter: colours 0-15, row by row, with the
// readers and writers of the formats it converts between.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "aids/picture.h"
#include "aids/seam.h"

namespace convert {

using picture = ::picture;  // colour numbers, row by row

inline constexpr int canvaswidth = canvas::columns;  // no larger picture is read
inline constexpr int canvasheight = canvas::rows;

// Each reader fills the picture or returns a message saying what is wrong;
// each writer returns "" or a message. Writers go through a temporary file,
// so nothing is left behind when they fail (convert/fileio.h).
std::string readdump(const std::string& name, picture& p);
std::string writedump(const std::string& name, const picture& p);
std::string readpng(const std::string& name, picture& p);
std::string writepng(const std::string& name, const picture& p);
std::string writebmp(const std::string& name, const picture& p);
std::string writebmpimport(const std::string& name, const picture& p);  // a BMP the BMP button imports as this picture

}  // namespace convert
