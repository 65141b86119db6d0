// memcmp for the page, in place of the C library's, which compares a byte
// at a time unless both blocks are aligned to four bytes, and a row of the
// screen's canvas seldom is. The aids compare the canvas with their copies
// at every rest (a whole canvas for each stroke); 128 bytes a step,
// unaligned loads being as fast as any in WebAssembly, a script of strokes
// runs in a third of the time. The answer is the C library's: the
// difference of the first bytes that differ, taken unsigned.
#include <cstddef>

#include "frontends/page/bytecompare.h"

extern "C" int memcmp(const void* left, const void* right, std::size_t n)
{
    return bytecompare(left, right, n);
}
