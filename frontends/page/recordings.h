// The page's recorded sessions (frontends/page/recordings.cpp).
#pragma once

#include <string>

namespace recordings {

// The page's arguments to the program, --record FILE and --play FILE: the
// session recorded, a recording played; false and why when either cannot be.
bool start(int argc, char** argv, std::string& error);

}  // namespace recordings
