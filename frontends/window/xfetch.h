// Another program's picture taken from the CLIPBOARD selection: its targets
// asked for, then image/png, image/bmp or text/uri-list, the first of them
// it offers, received whole or in pieces (INCR), up to a byte past what a
// picture may hold. An owner whose ownership did not answer in time is not
// asked again while it keeps the selection, where XFixes tells when that
// changes. On the clipboard's thread only.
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
    void replied(xlink::link& l, const XSelectionEvent& s);
    void choose(xlink::link& l, const unsigned char* list, unsigned long count);
    bool take(xlink::link& l, Atom& type);  // the inbox's content appended to got.bytes

    stage step = idle;
    xlink::clock::time_point until{};
    Time ownedsince = CurrentTime;  // when the present owner took the selection, as XFixes told
    Time gaveup = CurrentTime;      // the ownership that did not answer in time
};

}  // namespace xfetch
