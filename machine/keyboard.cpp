// The console's keyboard and text screen, passed on to the front end, and
// whether the program is reading keys.
#include "machine/keyboard.h"

#include <atomic>

#include "machine/host.h"

namespace {

constinit std::atomic<bool> askedforkeys{false};

}  // namespace

void clrscr()
{
    host::textclear();
}

int getch()
{
    askedforkeys = true;
    return host::key();
}

namespace keyboard {

bool reading()
{
    return askedforkeys;
}

void mousecalled()
{
    askedforkeys.store(false, std::memory_order_relaxed);
}

}  // namespace keyboard
