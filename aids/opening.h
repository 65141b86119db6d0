// Files the user asks to open from outside the program: dropped on the
// window or named on the command line. A front end posts them from any
// thread; the program takes them one by one at its main loop through
// nextposted (aids/seam.h), which reads each once: what the program's own
// reading of it then reads is what was read here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace opening {

void post(const std::string& name);  // a file to open, on any thread
bool take(std::string& name);        // the oldest file posted and not yet taken; false if there is none

// For the file layer's translator: true, with the content, when name is the
// file nextposted has just read; the content is handed over once.
bool served(const char* name, std::vector<std::uint8_t>& content);

}  // namespace opening
