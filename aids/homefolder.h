// A path as the user knows it, the home folder written as ~: for the
// messages and questions that name a folder.
#pragma once

#include <string>

std::string fromhome(const std::string& path, const std::string& home);  // home as ~ in path; home "" for none
std::string fromhome(const std::string& path);                           // the home folder $HOME names
