// The fixed workloads that every implementation runs: the same pixels, the
// same random shapes, the same whole-canvas passes.
#pragma once

#include <cstdint>

namespace bench {

inline constexpr int width = 640;
inline constexpr int height = 480;

// The classic C-library generator, seeded afresh for every workload.
struct lcg {
    std::uint32_t state = 12345;
    int next()
    {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) & 0x7FFF);
    }
};

// One implementation of the workloads: each runs its pass over its own screen.
struct painter {
    const char* name;
    void (*prepare)();            // screen filled with colour (x + y) & 15
    void (*putpixels)();          // W1
    long (*getpixels)();          // W2
    void (*lines)(bool xormode);  // W3, W4
    void (*bars)();               // W5
    void (*ellipses)(bool fill);  // W6, W7
    void (*strings)();            // W8
    void (*invert)();             // W9
    void (*mirror)();             // W10, H.flip
    void (*replace)(int pass);    // W11, Change
    void (*flip)();               // W12, V.flip
};

extern const painter ours;       // this project's graphics layer and the program's transforms
extern const painter limit;      // the best plain loops over a byte array, built as the program is
extern const painter native;     // the same loops built with -O3 -march=native: the machine's limit
extern const painter peer;       // Allegro 4 memory bitmaps, the canvas passes through their row pointers
extern const painter naivepeer;  // the canvas passes through Allegro's getpixel and putpixel, column by column

}  // namespace bench
