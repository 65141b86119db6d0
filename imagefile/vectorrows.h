// The row loops of the canvas transforms, run in the processor's vector
// registers where it has them. Each gives exactly what its plain loop over
// the bytes gives, whatever the registers.
#pragma once

#include <cstdint>

namespace tavrin {

void invertrow(std::uint8_t* p, int n);                                      // each of the n bytes c becomes (15 - c) & 15
void changerow(std::uint8_t* p, int n, std::uint8_t from, std::uint8_t to);  // each of the n bytes equal to from becomes to
void reverserow(std::uint8_t* p, int n);                                     // the n bytes (at most a screen row, 640) in reverse order
void swaprows(std::uint8_t* a, std::uint8_t* b, int n);                      // n bytes at a and n at b, apart, exchanged

// The registers the loops work in: at first the widest the processor has.
enum class registers {
    byte,  // one byte at a time, on any processor
    sse2,  // 16 bytes, on every x86-64 processor
    avx2,  // 32 bytes, on x86-64 processors with AVX2
};
registers rowregisters();              // the registers in use
bool userowregisters(registers r);     // use r from now on, if the processor has it; false if not (tests, benchmarks)

}  // namespace tavrin
