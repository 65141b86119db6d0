// Waiting, and the run time's random-number generator: the classic linear
// congruential generator of the C library, 15-bit values.
#include "machine/clock.h"

#include <cstdint>

#include "machine/host.h"

namespace {
std::uint32_t state = 1;
}

void delay(unsigned ms)
{
    host::wait(ms);
}

void srand15(unsigned seed)
{
    state = seed;
}

int rand15()
{
    state = state * 1103515245u + 12345u;
    return int((state >> 16) & 0x7FFF);
}

std::uint32_t randomstate()
{
    return state;
}

void randomize()
{
    srand15(unsigned(host::now() / 1000) & 0xFFFF);
}

int random(int n)
{
    return int(std::int32_t(rand15()) * n / 32768);
}
