// Files the user asks to open from outside the program: dropped on the
// window or named on the command line. A front end posts them from any
// thread; the program takes them one by one at its main loop through
// nextposted (aids/seam.h), which reads each once: what the program's own
// reading of it then reads is what was read here. A front end that tells
// the user what became of a file hears it once it is read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace opening {

void post(const std::string& name);  // a file to open, on any thread
bool take(std::string& name);        // the oldest file posted and not yet taken; false if there is none

// What became of a posted file: name as the program keeps it; problem is
// why it is not opened, in the program's words, or nullptr when the program
// opens it (a BMP goes to the BMP import, which judges it itself).
using outcome = void (*)(const std::string& name, bool bmp, const char* problem);
void heed(outcome told);  // before the program starts: told is called on the program's thread

// For the file layer's translator: true, with the content, when name is the
// file nextposted has just read; the content is handed over once.
bool served(const char* name, std::vector<std::uint8_t>& content);

}  // namespace opening
