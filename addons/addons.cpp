// Graphics start-up, windows, buttons, bevels, text fields and menus.
#include "addons/addons.h"

namespace tavrin {

void initaddons(const char*) {}  // not yet built

void openwindow(int, int, int, int, const char*, int, int, int, int, int) {}  // not yet built

void buttonon(int, int, int, int, const char*, int) {}  // not yet built

void buttoneffect(int, int, int, int) {}  // not yet built

void buttonclick(int, int, int, int) {}  // not yet built

void textfield(int, int, int) {}  // not yet built

void menu(int, int, const char* const*, int, int) {}  // not yet built

}  // namespace tavrin
