// The files the program has read or put in place since the aids last looked.
// The file layer notes every file opened for reading and every file renamed
// into place, so that the aids can tell when the picture named in the title
// has just been opened or saved, and that a file was read outside any press
// (one dropped on the window), without the program telling them.
#pragma once

#include <string>

namespace filenotes {

void note(const char* name);         // the file layer: name was opened for reading, or put in place whole
bool any();                          // whether anything was noted since the last take
bool take(const std::string& name);  // whether name was noted since the last take; every note is then forgotten

}  // namespace filenotes
