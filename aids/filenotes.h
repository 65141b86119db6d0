// The files the program has read or put in place since the aids last looked,
// as the file layer tells of them (machine/filehooks.h), with what each held:
// so that the aids can tell when the picture named in the title has just
// been opened or saved, and that a file was read outside any press (one
// dropped on the window), without the program telling them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "machine/filehooks.h"

namespace filenotes {

struct content {
    bool placed = false;        // put in place whole, else read
    bool known = false;         // the digest covers all the file held
    std::uint64_t digest = 0;   // its contentdigest
    std::array<std::uint8_t, filehooks::contentdigest::startsize> start{};  // its first bytes
    std::size_t started = 0;    // how many
};

void heard(const filehooks::notice& n);  // the file layer's watcher
bool any();                              // whether anything was noted since the notes were last cleared
bool find(const std::string& name, content& last);  // whether name was noted, what it held last in last
bool placedholding(std::uint64_t digest);           // whether a file was put in place whole holding content of that digest
void clear();                            // every note forgotten

}  // namespace filenotes
