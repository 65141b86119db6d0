// The desktop clipboard's own connection to the X display, beside SDL's: an
// unmapped window that owns the CLIPBOARD selection for Tavrin and takes in
// other programs' selections, the atoms of the clipboard's protocol, and
// X errors about other programs' windows (one that went away mid-transfer)
// kept from ending the process. Used on the clipboard's thread only.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>

namespace xlink {

using clock = std::chrono::steady_clock;

inline constexpr std::size_t chunk = 64 * 1024;  // bytes of a property at a time: larger transfers go in pieces (INCR)

struct atoms {
    Atom clipboard, targets, timestamp, multiple, incr, atompair, png, bmp, urilist, manager, savetargets;
    Atom inbox;  // the property of our window that other programs' selections are put into
    Atom stamp;  // the property appended to for a timestamp from the server
};

struct link {
    Display* display = nullptr;
    Window window = 0;
    atoms a{};
    int fixes = -1;  // the XFixes extension's first event, -1 without it
};

bool open(link& l);   // false when there is no X display
void close(link& l);

}  // namespace xlink
