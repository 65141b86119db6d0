// The program's entry: graphics, the main screen, then the main event loop.
#include <cstdlib>

#include "addons/addons.h"
#include "core/loop.h"
#include "core/state.h"
#include "editor/mainscreen.h"
#include "machine/clock.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/program.h"

namespace tavrin {

int main()
{
    clrscr();
    initaddons("");
    start();
    delay(100);
    loop(id::none, id::canvas);
    closegraph();
    std::exit(1);
}

}  // namespace tavrin
