// The console's keyboard and text screen, passed on to the front end.
#include "machine/keyboard.h"

#include "machine/host.h"

void clrscr()
{
    host::textclear();
}

int getch()
{
    return host::key();
}
