// Another program's picture taken from the CLIPBOARD selection: its targets
// asked for, then image/png, image/bmp or text/uri-list, the first of them
// it offers, received whole or in pieces (INCR), up to a byte past what a
// picture may hold. Where XFixes tells when the selection changes hands, an
// ownership is asked once: what it gave is in the clipboard file by then,
// and one that did not answer in time is not waited for again. On the
// clipboard's thread only.
#pragma once

#include "aids/desktopclip.h"
#include "frontends/window/xlink.h"

namespace xfetch {

class fetcher {
public:
    void begin(xlink::link& l, xlink::clock::time_point deadline);  // start a fetch; it may be done at once
    bool handle(xlink::link& l, const XEvent& e);  // a reply, a piece or a change of owner; true if it was one
    void expire(xlink::link& l);                   // past the deadline: done, silent
    bool done() const { return step == idle; }
    desktopclip::found result = desktopclip::found::nothing;
    desktopclip::content got;

private:
    enum stage { idle, targets, data, pieces };

    void finish(desktopclip::found f);
    void catchup(xlink::link& l);
    void replied(xlink::link& l, const XSelectionEvent& s);
    void choose(xlink::link& l, const unsigned char* list, unsigned long count);
    bool take(xlink::link& l, Atom& type);  // the inbox's content appended to got.bytes

    stage step = idle;
    xlink::clock::time_point until{};
    Time ownedsince = CurrentTime;  // when the present owner took the selection, as XFixes told
    Time asked = CurrentTime;       // the ownership last asked
};

}  // namespace xfetch
