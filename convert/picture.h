// A picture in memory for the converter: colours 0-15, row by row, with the
// readers and writers of the formats it converts between.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace convert {

struct picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers, row by row
    std::uint8_t& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

inline constexpr int canvaswidth = 536;
inline constexpr int canvasheight = 401;

// The 16 standard colours, red, green, blue.
inline constexpr std::uint8_t palette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Each reader fills the picture or returns a message saying what is wrong;
// each writer returns "" or a message. Writers go through a temporary file,
// so nothing is left behind when they fail (convert/fileio.h).
std::string readdump(const std::string& name, picture& p);
std::string writedump(const std::string& name, const picture& p);
std::string readpng(const std::string& name, picture& p);
std::string writepng(const std::string& name, const picture& p);
std::string writebmp(const std::string& name, const picture& p);

}  // namespace convert
