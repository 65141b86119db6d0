// Tavrin as the owner of the CLIPBOARD selection: the Copy's picture given
// to every program that asks, as image/png or image/bmp (TARGETS, TIMESTAMP
// and MULTIPLE answered too), in pieces (INCR) when it is large; and handed to a running
// clipboard manager (SAVE_TARGETS) before Tavrin ends. On the clipboard's
// thread only.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "aids/desktopclip.h"
#include "frontends/window/xlink.h"

namespace xowner {

using picture = std::shared_ptr<const desktopclip::offered>;

class owner {
public:
    void take(xlink::link& l, picture p, Time when);  // own CLIPBOARD with the picture from when on
    bool owns() const { return owned; }
    bool handle(xlink::link& l, const XEvent& e);     // a request, a loss of the selection, a piece taken; true if it was one
    void expire(xlink::link& l);                      // transfers their requestor stopped taking, dropped
    bool save(xlink::link& l);                        // ask a clipboard manager to keep the picture; false when none runs
    bool saving() const { return asked; }             // the manager has not answered yet
    bool sending() const { return !transfers.empty(); }  // a transfer under way, which may stall

private:
    struct transfer {                                  // an INCR transfer under way
        Window requestor;
        Atom property, type;
        picture held;                                  // kept whole while its bytes go
        const std::vector<std::uint8_t>* data;
        std::size_t sent;
        xlink::clock::time_point last;
    };

    void request(xlink::link& l, const XSelectionRequestEvent& r);
    bool serve(xlink::link& l, Window requestor, Atom target, Atom property);
    bool multiple(xlink::link& l, Window requestor, Atom property);
    void send(xlink::link& l, Window requestor, Atom property, Atom type, const std::vector<std::uint8_t>& data);
    void piece(xlink::link& l, const XPropertyEvent& p);

    bool owned = false;
    bool asked = false;  // SAVE_TARGETS sent, no answer yet
    picture offered;
    Time since = CurrentTime;
    std::list<transfer> transfers;
};

}  // namespace xowner
