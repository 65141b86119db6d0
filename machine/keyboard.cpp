// The console's keyboard and text screen, passed on to the front end.
#include "machine/keyboard.h"

#include "machine/host.h"

void clrscr()
{
    host::textclear();
}

namespace {
unsigned long count = 0;  // on the program's thread, as every getch
}

int getch()
{
    int key = host::key();
    count++;
    return key;
}

namespace keyboard {

unsigned long keysread()
{
    return count;
}

}  // namespace keyboard
