// The console's keyboard and text screen, passed on to the front end; a key
// may be answered, and is heard, by a layer above (machine/readhooks.h).
#include "machine/keyboard.h"

#include "machine/host.h"
#include "machine/readhooks.h"

void clrscr()
{
    host::textclear();
}

namespace {
unsigned long count = 0;  // on the program's thread, as every getch
}

int getch()
{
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

unsigned long keysread()
{
    return count;
}

}  // namespace keyboard
