// The files the program has read or put in place since the aids last looked,
// as the file layer tells of them (machine/filehooks.h), with what each held:
// so that the aids can tell when the picture named in the title has just
// been opened or saved, and that a file was read outside any press (one
// dropped on the window), without the program telling them.
#pragma once

#include <cstdint>
#include <string>

#include "machine/filehooks.h"

namespace filenotes {

struct content {
    bool known = false;         // the digest covers all the file held
    std::uint64_t digest = 0;   // its contentdigest
};

void heard(const filehooks::notice& n);  // the file layer's watcher
bool any();                              // whether anything was noted since the last take
bool take(const std::string& name, content& last);  // whether name was noted since the last take, what it held last in last; every note is then forgotten
void clear();                            // every note forgotten

}  // namespace filenotes
