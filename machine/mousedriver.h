// The mouse driver behind software interrupt 33h, reached through int86 with
// register blocks, and the calls through which a front end feeds it the host
// pointer. Functions 0, 1, 2, 3, 7 and 8 are answered; the rest do nothing.
#pragma once

#include <cstdint>

// ---- Register blocks of the software-interrupt call ----
struct WORDREGS {
    std::uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};

struct BYTEREGS {
    std::uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};

union REGS {  // the same storage seen as words or as bytes
    WORDREGS x;
    BYTEREGS h;
};

struct SREGS {
    std::uint16_t es, cs, ss, ds;
};

int int86(int intno, REGS* in, REGS* out);  // raise a software interrupt; 0x33 reaches the mouse driver

// ---- What the front ends tell the driver and read back from it ----
namespace mousedriver {
void hostmove(int x, int y);      // the host pointer moved to (x, y) in screen pixels; the driver clamps it to its range
void hostbuttons(int buttons);    // buttons held now: bit 0 left, bit 1 right, bit 2 middle
void position(int& x, int& y);    // where the driver's pointer is
bool shown();                     // whether the pointer is to be drawn (visibility counter at 0)
void reset();                     // power-on state: pointer hidden in the middle of the screen, nothing held
int held();                       // the host buttons held now, as last given by hostbuttons
unsigned heldpolls();             // how many position polls so far found a button held
unsigned polls();                 // how many position polls the program has made so far

struct snapshot {                 // the whole of the driver's state
    int x, y, buttons, visible, xmin, xmax, ymin, ymax;
    bool operator==(const snapshot&) const = default;
};
snapshot state();                 // for a front end that checks whether the machine stands still
}  // namespace mousedriver
