// The requestor's side of the selection protocol, step by step as the
// owner's replies come in on the clipboard's thread.
#include "frontends/window/xfetch.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

namespace xfetch {

namespace {

// The division rounds down and the one unit added makes up for it, so a read can always go past
// the limit and an oversized picture shows as such: a limit of 10 bytes would give 3 units, 12
// bytes.
constexpr long most = long(desktoppicture::largestbytes / 4 + 1);  // 32-bit units of a property read at once

}  // namespace

void fetcher::finish(desktopclip::found f)
{
    result = f;
    step = idle;
}

// Every change of owner so far, as XFixes tells it, taken in first.
void fetcher::catchup(xlink::link& l)
{
    if (l.fixes < 0)
        return;
    // The round trip brings in the notices the server has already sent; False keeps the other
    // queued events for their own handling.
    XSync(l.display, False);
    XEvent e;
    while (XCheckTypedEvent(l.display, l.fixes + XFixesSelectionNotify, &e))
        handle(l, e);
}

void fetcher::begin(xlink::link& l, xlink::clock::time_point deadline)
{
    got = {};
    until = deadline;
    // This must come before the test on ownedsince below, which would otherwise compare a stale
    // ownership.
    catchup(l);
    const Window holder = XGetSelectionOwner(l.display, l.a.clipboard);
    // CurrentTime in ownedsince means XFixes has told of no owner yet, so such an ownership can be
    // asked repeatedly.
    if (holder == None || holder == l.window || (l.fixes >= 0 && ownedsince != CurrentTime && ownedsince == asked)) {
        finish(desktopclip::found::nothing);
        return;
    }
    asked = ownedsince;
    // Anything left by an earlier fetch must not be read as this one's reply.
    XDeleteProperty(l.display, l.window, l.a.inbox);
    XConvertSelection(l.display, l.a.clipboard, l.a.targets, l.a.inbox, l.window, CurrentTime);
    XFlush(l.display);
    step = targets;
}

bool fetcher::handle(xlink::link& l, const XEvent& e)
{
    if (l.fixes >= 0 && e.type == l.fixes + XFixesSelectionNotify) {
        const auto& f = reinterpret_cast<const XFixesSelectionNotifyEvent&>(e);
        // Our own taking of the selection leaves ownedsince alone.
        if (f.selection == l.a.clipboard && f.owner != l.window)
            ownedsince = f.selection_timestamp;
        return true;
    }
    if (e.type == SelectionNotify && e.xselection.selection == l.a.clipboard && e.xselection.requestor == l.window) {
        if (step == targets || step == data)
            replied(l, e.xselection);
        // A reply that comes when none is awaited, as after expiry, is swallowed here.
        return true;
    }
    if (e.type == PropertyNotify && e.xproperty.window == l.window && e.xproperty.atom == l.a.inbox) {
        Atom type = None;
        // Deleting the property raises this event too, so only a new value counts as a piece. The
        // INCR announcement's own new value comes while step is still data and is passed over.
        if (step == pieces && e.xproperty.state == PropertyNewValue) {
            const std::size_t before = got.bytes.size();
            // An empty piece adds no bytes and marks the end of an INCR transfer. Going past the
            // limit ends it early: with a limit of 10, pieces of 6 and 6 stop at 12.
            if (!take(l, type) || got.bytes.size() == before || got.bytes.size() > desktoppicture::largestbytes)
                finish(desktopclip::found::content);
        }
        return true;
    }
    return false;
}

bool fetcher::take(xlink::link& l, Atom& type)
{
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // True deletes the property once it is read to its end, which asks an INCR owner for the next
    // piece.
    if (XGetWindowProperty(l.display, l.window, l.a.inbox, 0, most, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success)
        return false;
    // Xlib hands over 32-bit items as longs, so 3 items fill 24 bytes where a long has 8.
    const std::size_t size = format == 32 ? count * sizeof(long) : count * std::size_t(format / 8);
    if (type != l.a.incr && type != l.a.atompair && type != XA_ATOM)
        got.bytes.insert(got.bytes.end(), data, data + size);
    XFree(data);
    return true;
}

void fetcher::replied(xlink::link& l, const XSelectionEvent& s)
{
    if (s.property == None) {  // the owner has nothing of the kind
        finish(desktopclip::found::nothing);
        return;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (step == targets) {
        if (XGetWindowProperty(l.display, l.window, l.a.inbox, 0, 1024, True, XA_ATOM, &type, &format, &count, &after,
                               &data) == Success && format == 32)
            choose(l, data, count);
        else
            finish(desktopclip::found::nothing);
        XFree(data);
        return;
    }
    if (!take(l, type)) {
        finish(desktopclip::found::nothing);
        return;
    }
    if (type == l.a.incr)
        step = pieces;  // the read deleted the property: the owner sends the first piece
    else
        finish(desktopclip::found::content);
}

// PNG first, then BMP, then a list of files.
void fetcher::choose(xlink::link& l, const unsigned char* list, unsigned long count)
{
    const Atom* offered = reinterpret_cast<const Atom*>(list);
    auto has = [&](Atom a) {
        for (unsigned long i = 0; i < count; i++)
            if (offered[i] == a)
                return true;
        return false;
    };
    const struct {
        Atom target;
        desktoppicture::kind what;
    } wanted[] = {{l.a.png, desktoppicture::kind::png}, {l.a.bmp, desktoppicture::kind::bmp},
                  {l.a.urilist, desktoppicture::kind::files}};
    // The array's order is the preference: an owner offering BMP and files is asked for BMP.
    for (const auto& w : wanted)
        if (has(w.target)) {
            got.what = w.what;
            XConvertSelection(l.display, l.a.clipboard, w.target, l.a.inbox, l.window, CurrentTime);
            XFlush(l.display);
            step = data;
            return;
        }
    finish(desktopclip::found::nothing);
}

void fetcher::expire(xlink::link&)
{
    // The idle test keeps a finished result from turning silent. Pieces do not extend the
    // deadline, which covers the whole fetch.
    if (step == idle || xlink::clock::now() < until)
        return;
    got = {};
    finish(desktopclip::found::silent);
}

}  // namespace xfetch
