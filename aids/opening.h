// Files the user asks to open from outside the program: dropped on the
// window or named on the command line. A front end posts them from any
// thread; the program takes them one by one at its main loop.
#pragma once

#include <string>

namespace opening {

void post(const std::string& name);  // a file to open, on any thread
bool take(std::string& name);        // the oldest file posted and not yet taken; false if there is none

// Why the file cannot be opened as a picture, in the program's words
// ("file not found", "not a picture", "picture too large"); nullptr when it can.
const char* problem(const char* name);

bool isbmp(const char* name);  // the name ends in ".bmp", in any case

// The name as the program is to keep it: relative to the current directory
// when the file lies in it or below, else as given.
std::string local(const std::string& name);

}  // namespace opening
