// The mouse driver behind interrupt 33h. The front end reports where the
// host pointer is and which buttons are held; the driver keeps the pointer
// inside its range, counts shows and hides, and answers the program's calls.
// The fields are atomic because a window front end reads them from its own
// thread to draw the pointer.
#include "machine/mousedriver.h"

#include <algorithm>
#include <atomic>

#include "machine/graphics.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/readhooks.h"

namespace {

struct driverstate {
    std::atomic<int> x{vga::width / 2}, y{vga::height / 2};  // pointer position, always inside the range
    std::atomic<int> buttons{0};
    std::atomic<int> visible{-1};                           // drawn only at 0
    std::atomic<int> xmin{0}, xmax{vga::width - 1};
    std::atomic<int> ymin{0}, ymax{vga::height - 1};
    std::atomic<unsigned> heldpolls{0};                     // polls that reported a button, for the aids' rest points
    unsigned polls = 0;                                     // position polls so far, read on the program's thread only
};

constinit driverstate driver;

void clampx(int x)
{
    driver.x = std::clamp(x, driver.xmin.load(), std::max(driver.xmin.load(), driver.xmax.load()));
}

void clampy(int y)
{
    driver.y = std::clamp(y, driver.ymin.load(), std::max(driver.ymin.load(), driver.ymax.load()));
}

// The driver orders the two bounds of a range, as the published interface does.
void setrange(std::atomic<int>& lo, std::atomic<int>& hi, std::uint16_t a, std::uint16_t b)
{
    int first = std::int16_t(a), second = std::int16_t(b);
    lo = std::min(first, second);
    hi = std::max(first, second);
}

}  // namespace

int int86(int intno, REGS* in, REGS* out)
{
    if (intno != 0x33) {
        *out = *in;
        return out->x.ax;
    }
    keyboard::mousecalled();
    host::drivercall();
    *out = *in;
    switch (in->x.ax) {
    case 0:  // reset: pointer hidden in the middle, whole screen; ax -1 installed, bx buttons
        mousedriver::reset();
        out->x.ax = 0xFFFF;
        out->x.bx = 3;
        break;
    case 1:  // show the pointer: the counter rises, never above 0
        if (driver.visible < 0)
            driver.visible++;
        break;
    case 2:  // hide the pointer: the counter falls
        driver.visible--;
        break;
    case 3: {  // position and buttons, as a layer above may hear and answer them
        readhooks::poll answer{std::uint16_t(driver.buttons.load()), std::uint16_t(driver.x.load()),
                               std::uint16_t(driver.y.load())};
        if (auto polled = readhooks::attached().polled)
            polled(answer);
        driver.polls++;
        if (answer.buttons != 0)  // the program's thread alone counts: no locked increment
            driver.heldpolls.store(driver.heldpolls.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        out->x.bx = answer.buttons;
        out->x.cx = answer.x;
        out->x.dx = answer.y;
        break;
    }
    case 7:  // horizontal range, and the pointer into it at once
        setrange(driver.xmin, driver.xmax, in->x.cx, in->x.dx);
        clampx(driver.x);
        break;
    case 8:  // vertical range, and the pointer into it at once
        setrange(driver.ymin, driver.ymax, in->x.cx, in->x.dx);
        clampy(driver.y);
        break;
    default:
        break;
    }
    return out->x.ax;
}

namespace mousedriver {

void hostmove(int x, int y)
{
    clampx(x);
    clampy(y);
}

// Released rather than ordered with every other atomic, which costs a
// locked instruction a call: the program's thread reads the field alone.
void hostbuttons(int buttons)
{
    driver.buttons.store(buttons & 7, std::memory_order_release);
}

void position(int& x, int& y)
{
    x = driver.x;
    y = driver.y;
}

int held()
{
    return driver.buttons;
}

unsigned heldpolls()
{
    return driver.heldpolls;
}

unsigned polls()
{
    return driver.polls;
}

bool shown()
{
    return driver.visible == 0;
}

void reset()
{
    driver.visible = -1;
    driver.xmin = 0;
    driver.xmax = vga::width - 1;
    driver.ymin = 0;
    driver.ymax = vga::height - 1;
    driver.x = vga::width / 2;
    driver.y = vga::height / 2;
}

snapshot state()
{
    return {driver.x, driver.y, driver.buttons, driver.visible, driver.xmin, driver.xmax, driver.ymin, driver.ymax};
}

}  // namespace mousedriver
