// The console's keyboard and text screen, passed on to the front end.
#include "platform/keyboard.h"

#include "platform/host.h"

void clrscr()
{
    host::textclear();
}

int getch()
{
    return host::key();
}
