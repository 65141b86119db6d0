// Program-level benchmarks: whole-canvas Save and Open, the tool bar's
// feedback and a dialog opened and closed through the save-under.
#pragma once

#include <string>
#include <vector>

namespace bench {

void registerprogram();                     // add the program-level benchmarks
std::vector<std::string> programworkloads();  // their names, for the ratio table

}  // namespace bench
