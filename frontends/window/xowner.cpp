// The owner's side of the selection protocol (ICCCM, with the INCR
// transfer for large pictures and the clipboard managers' SAVE_TARGETS).
#include "frontends/window/xowner.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace xowner {

namespace {

// Counted from the last piece written, not from the start, so a slow requestor that keeps taking
// pieces is never dropped.
constexpr auto stalled = std::chrono::seconds(5);  // a requestor silent this long has gone

}  // namespace

// A new picture can replace one still being sent: each transfer holds its own reference, so the
// old bytes outlive this assignment.
void owner::take(xlink::link& l, picture p, Time when)
{
    offered = std::move(p);
    since = when;
    XSetSelectionOwner(l.display, l.a.clipboard, l.window, when);
    // XSetSelectionOwner reports no refusal, and the server ignores a time earlier than the
    // selection's last change, so the owner is read back.
    owned = XGetSelectionOwner(l.display, l.a.clipboard) == l.window;
}

bool owner::handle(xlink::link& l, const XEvent& e)
{
    switch (e.type) {
    case SelectionRequest:
        request(l, e.xselectionrequest);
        return true;
    case SelectionClear:
        if (e.xselectionclear.selection == l.a.clipboard)
            owned = false;
        return true;
    case SelectionNotify:
        if (e.xselection.selection != l.a.manager)
            return false;
        // Cleared whether the manager agreed or refused, so nobody waiting on saving() hangs on a
        // refusal.
        asked = false;
        return true;
    case PropertyNotify:
        // Changes to our own window's properties are no requestor's doing; false leaves them to
        // the caller.
        if (e.xproperty.window == l.window)
            return false;
        piece(l, e.xproperty);
        return true;
    default:
        return false;
    }
}

// A requestor that names no property is an old one: the target is the property.
void owner::request(xlink::link& l, const XSelectionRequestEvent& r)
{
    XEvent reply{};
    XSelectionEvent& s = reply.xselection;
    s.type = SelectionNotify;
    s.requestor = r.requestor;
    s.selection = r.selection;
    s.target = r.target;
    s.time = r.time;
    // None tells the requestor it was refused; it stays so unless the target is served below.
    s.property = None;
    const Atom property = r.property == None ? r.target : r.property;
    // Requests from before the ownership began are refused: with since 5000, time 4000 fails and
    // 5000 passes. CurrentTime on either side skips the comparison.
    const bool current = r.time == CurrentTime || since == CurrentTime || r.time >= since;
    if (owned && r.selection == l.a.clipboard && current) {
        bool served = r.target == l.a.multiple ? multiple(l, r.requestor, property) : serve(l, r.requestor, r.target, property);
        if (served)
            s.property = property;
    }
    // Sent after the property is written, since the requestor reads it on this notice.
    XSendEvent(l.display, r.requestor, False, NoEventMask, &reply);
    XFlush(l.display);
}

bool owner::serve(xlink::link& l, Window requestor, Atom target, Atom property)
{
    if (target == l.a.targets) {
        const Atom targets[] = {l.a.targets, l.a.timestamp, l.a.multiple, l.a.png, l.a.bmp};
        XChangeProperty(l.display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), int(std::size(targets)));
        return true;
    }
    if (target == l.a.timestamp) {
        // Xlib takes format 32 data as an array of long, even where long has 64 bits.
        const long when = long(since);
        XChangeProperty(l.display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&when), 1);
        return true;
    }
    if (target != l.a.png && target != l.a.bmp)
        return false;
    send(l, requestor, property, target, target == l.a.png ? offered->png : offered->bmp);
    return true;
}

// MULTIPLE: pairs of target and property; a pair that cannot be served has
// its target replaced by None.
bool owner::multiple(xlink::link& l, Window requestor, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(l.display, requestor, property, 0, 1024, False, l.a.atompair, &type, &format, &count,
                           &after, &data) != Success ||
        type != l.a.atompair || format != 32) {
        XFree(data);
        return false;
    }
    // Copied out so Xlib's buffer can be freed before the pairs are served and edited.
    std::vector<Atom> pairs(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    XFree(data);
    // An odd atom at the end is left alone: 5 atoms give pairs at 0 and 2. A MULTIPLE inside the
    // list is turned down by serve, so there is no recursion.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i + 1] == None || !serve(l, requestor, pairs[i], pairs[i + 1]))
            pairs[i] = None;
    XChangeProperty(l.display, requestor, property, l.a.atompair, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()), int(pairs.size()));
    return true;
}

void owner::send(xlink::link& l, Window requestor, Atom property, Atom type, const std::vector<std::uint8_t>& data)
{
    if (data.size() <= xlink::chunk) {
        XChangeProperty(l.display, requestor, property, type, 8, PropModeReplace, data.data(), int(data.size()));
        return;
    }
    // Selected before the INCR property is written, or the deletion that starts the transfer could
    // be missed.
    XSelectInput(l.display, requestor, PropertyChangeMask);
    const long size = long(data.size());
    XChangeProperty(l.display, requestor, property, l.a.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    // data points into the offered picture, so the transfer's shared copy of offered is what keeps
    // that pointer valid.
    transfers.push_back({requestor, property, type, offered, &data, 0, xlink::clock::now()});
}

// Each piece goes once the requestor has deleted the last; an empty one ends it.
void owner::piece(xlink::link& l, const XPropertyEvent& p)
{
    // Our own writes to the property are notified here too; only a deletion asks for more.
    if (p.state != PropertyDelete)
        return;
    auto t = std::find_if(transfers.begin(), transfers.end(),
                          [&](const transfer& t) { return t.requestor == p.window && t.property == p.atom; });
    if (t == transfers.end())
        return;
    // 150000 bytes go as 65536, 65536 and 18928; the fourth deletion finds 0 left and gets the
    // empty piece.
    const std::size_t n = std::min(xlink::chunk, t->data->size() - t->sent);
    XChangeProperty(l.display, t->requestor, t->property, t->type, 8, PropModeReplace, t->data->data() + t->sent, int(n));
    t->last = xlink::clock::now();
    if (n > 0) {
        t->sent += n;
    } else {
        const Window done = t->requestor;
        transfers.erase(t);
        // The event mask is per window, so it stays while another transfer to the same requestor,
        // as MULTIPLE can start, still needs deletions.
        if (std::none_of(transfers.begin(), transfers.end(), [&](const transfer& o) { return o.requestor == done; }))
            XSelectInput(l.display, done, NoEventMask);
    }
    XFlush(l.display);
}

void owner::expire(xlink::link& l)
{
    const auto now = xlink::clock::now();
    for (auto t = transfers.begin(); t != transfers.end();)
        if (now - t->last > stalled) {
            XSelectInput(l.display, t->requestor, NoEventMask);
            t = transfers.erase(t);
        } else {
            ++t;
        }
}

// The manager asks for the targets it keeps, as any requestor does, and
// answers SAVE_TARGETS once it has them.
bool owner::save(xlink::link& l)
{
    if (!owned || XGetSelectionOwner(l.display, l.a.manager) == None)
        return false;
    // The manager's own requests arrive before its answer, so events must keep going through
    // handle until saving() turns false.
    XConvertSelection(l.display, l.a.manager, l.a.savetargets, None, l.window, since);
    XFlush(l.display);
    asked = true;
    return true;
}

}  // namespace xowner
