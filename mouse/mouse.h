// The mouse: a small class over the mouse driver's interrupt 33h, and the
// one mouse object the program polls.
#pragma once

#include <cstdint>

#include "machine/mousedriver.h"

namespace tavrin {

class mouse {
public:
    mouse();                   // reset the driver, then show the pointer
    void initmouse();          // function 0: reset the driver
    void showmouseptr();       // function 1: show the pointer
    void hidemouseptr();       // function 2: hide the pointer
    void getmousepos(std::int16_t& button, std::int16_t& x, std::int16_t& y);  // function 3: buttons and position
    void restrictmouseptr(int x1, int y1, int x2, int y2);  // functions 7 and 8: keep the pointer in the rectangle

private:
    REGS i{};   // registers going in
    REGS o{};   // registers coming back
    [[maybe_unused]] SREGS s{};  // segment registers, unused
};

extern mouse m;  // the one mouse, made before the program starts

}  // namespace tavrin
