// The console's keyboard and text screen, passed on to the front end; a key
// may be answered, and is heard, by a layer above (machine/readhooks.h).
// And whether the program is reading keys.
#include "machine/keyboard.h"

#include <atomic>

#include "machine/host.h"
#include "machine/readhooks.h"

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
    const readhooks::hooks& h = readhooks::attached();
    int byte;
    if (!h.key || !h.key(byte))
        byte = host::key();
    if (h.keyed)
        h.keyed(byte);
    return byte;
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
