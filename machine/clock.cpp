// Waiting, and the run time's random-number generator: the classic linear
// congruential generator of the C library, 15-bit values. Delays and the
// clock's readings are told to a layer above (machine/readhooks.h).
#include "machine/clock.h"

#include <cstdint>

#include "machine/host.h"
#include "machine/readhooks.h"

namespace {
std::uint32_t state = 1;
}

void delay(unsigned ms)
{
    host::wait(ms);
    if (auto delayed = readhooks::attached().delayed)
        delayed(ms);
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

// The run time's clock in whole seconds, as a layer above may hear and answer it.
void randomize()
{
    std::uint64_t seconds = host::now() / 1000;
    if (auto clock = readhooks::attached().clock)
        clock(seconds);
    srand15(unsigned(seconds) & 0xFFFF);
}

int random(int n)
{
    return int(std::int32_t(rand15()) * n / 32768);
}
