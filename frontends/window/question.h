// The question about a picture an earlier run kept, as the window asks it:
// which picture, where, since when, and what each answer does.
#pragma once

#include <ctime>
#include <string>

#include "aids/sessionhooks.h"

namespace question {

std::string text(const session::kept& k, std::time_t now, const std::string& home);  // home as ~; "" for none

}  // namespace question
