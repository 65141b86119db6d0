// The program's own data files (stroked fonts, the tune, the BMP template):
// looked up in the current directory first, then in the data directory.
#pragma once

#include <string>

std::string findasset(const char* name);  // the data file in the current directory, else in the program's data directory; "" if neither
std::string datadirectory();              // share/tavrin beside the executable's bin directory
