// The clipboard's connection: opened with its atoms and its window, told of
// every change of the CLIPBOARD selection's owner where XFixes is there.
#include "frontends/window/xlink.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <atomic>

namespace xlink {

namespace {

constinit std::atomic<Display*> ours{nullptr};
constinit std::atomic<XErrorHandler> previous{nullptr};

// Errors on this connection come from other programs' windows, which may go
// at any moment; every other error goes on to the handler there before.
int handler(Display* display, XErrorEvent* error)
{
    if (display == ours.load())
        return 0;
    const XErrorHandler before = previous.load();
    return before ? before(display, error) : 0;
}

}  // namespace

bool open(link& l)
{
    l.display = XOpenDisplay(nullptr);
    if (!l.display)
        return false;
    Display* d = l.display;
    auto atom = [&](const char* name) { return XInternAtom(d, name, False); };
    l.a = {.clipboard = atom("CLIPBOARD"),
           .targets = atom("TARGETS"),
           .timestamp = atom("TIMESTAMP"),
           .multiple = atom("MULTIPLE"),
           .incr = atom("INCR"),
           .atompair = atom("ATOM_PAIR"),
           .png = atom("image/png"),
           .bmp = atom("image/bmp"),
           .urilist = atom("text/uri-list"),
           .manager = atom("CLIPBOARD_MANAGER"),
           .savetargets = atom("SAVE_TARGETS"),
           .inbox = atom("TAVRIN_CLIPBOARD"),
           .stamp = atom("TAVRIN_TIMESTAMP")};
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    l.window = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                             CWEventMask, &attributes);
    int event = 0, error = 0;
    if (XFixesQueryExtension(d, &event, &error)) {
        l.fixes = event;
        XFixesSelectSelectionInput(d, l.window, l.a.clipboard, XFixesSetSelectionOwnerNotifyMask);
    }
    ours = d;
    previous = XSetErrorHandler(handler);
    XFlush(d);
    return true;
}

void close(link& l)
{
    if (!l.display)
        return;
    XDestroyWindow(l.display, l.window);
    XCloseDisplay(l.display);
    l.display = nullptr;
}

}  // namespace xlink
