// What the harnesses share: the screen filled with a known pattern before a
// reader runs, the tests of what it may have changed afterwards, the input
// written to a file and small numbers taken from the front of the input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/reference.h"

namespace fuzz {

[[noreturn]] void failed(const char* what);  // tell which rule broke and abort, so the fuzzer keeps the input

inline void require(bool ok, const char* what)
{
    if (!ok)
        failed(what);
}

int pattern(int x, int y);  // an asymmetric colour pattern, so a shifted or mirrored pixel shows
void paintpattern();        // the pattern over the whole screen, the viewport the whole screen
void copypattern(screenimage& screen);      // the pattern into a copy of the screen
bool screenis(const screenimage& screen);   // whether the screen holds exactly that copy

// Whether every pixel outside the rectangle (inclusive corners; an empty
// one when x1 > x2 or y1 > y2) still holds the pattern.
bool patternoutside(int x1, int y1, int x2, int y2);
bool viewportis(int x1, int y1, int x2, int y2);  // the viewport's origin and clip rectangle, screen coordinates

void writeinput(const char* name, const std::uint8_t* data, std::size_t size);  // the bytes as a whole file

// The input read from the front: one byte or a little-endian 16-bit
// number, 0 once the input has run out.
class reader {
public:
    reader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    int byte();
    int word() { return byte() | byte() << 8; }
    const std::uint8_t* rest() const { return data; }
    std::size_t left() const { return size; }

private:
    const std::uint8_t* data;
    std::size_t size;
};

}  // namespace fuzz
