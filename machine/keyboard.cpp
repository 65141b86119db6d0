// The console's keyboard and text screen, passed on to the front end; a key
// may be answered, and is heard, by a layer above (machine/readhooks.h).
// And whether the program is reading keys.
#include "machine/keyboard.h"

#include <atomic>

#include "machine/host.h"
#include "machine/readhooks.h"

namespace {

constinit std::atomic<bool> askedforkeys{false};
unsigned long count = 0;  // on the program's thread, as every getch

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
    count++;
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

unsigned long keysread()
{
    return count;
}

}  // namespace keyboard
