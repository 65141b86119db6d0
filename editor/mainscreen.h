// The main screen and the press feedback of its buttons.
#pragma once

namespace tavrin {

void start();          // draw the main screen, register the main screen's ids, reset the clipboard, play the tune
void toolset(int no);  // raise every tool and menu button, sink button no
void lift(int no);     // raise button no

}  // namespace tavrin
