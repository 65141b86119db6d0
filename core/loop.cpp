// The event loop: pass after pass over a range of command ids, each id
// tested against a fresh poll, every press handed to the dispatcher.
#include "core/loop.h"

#include "core/state.h"
#include "editor/mainscreen.h"
#include "editor/menus.h"
#include "aids/seam.h"

namespace tavrin {

void loop(std::int16_t bta, std::int16_t btb)
{
    while (loopmain != 0) {
        if (bta == id::none) {  // the main screen's loop, with no dialog open
            restpoint(savename);
            openposted();
        }
        m.getmousepos(button, x, y);
        for (std::int16_t bd = bta; bd <= btb; bd++) {
            m.getmousepos(button, x, y);
            const std::int16_t* r = buttons[bd];
            if (r[0] < x && r[1] < y && r[2] > x && r[3] > y && button == 1) {
                if (bd != id::palette && bd != id::canvas)
                    toolset(bd);
                search(bd);
            }
        }
    }
}

}  // namespace tavrin
