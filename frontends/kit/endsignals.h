// SIGTERM, SIGHUP and SIGINT caught, so that a front end ends the program as
// its close box does (and the recovery picture is kept) instead of dying.
#pragma once

namespace endsignals {

void watch();         // catch the three from now on
bool caught();        // one of them has come; safe to ask from any thread
void tell(int fd);    // and from now on write 1 to the eventfd fd for each, to wake a thread that polls it

}  // namespace endsignals
