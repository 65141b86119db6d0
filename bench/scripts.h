// The runner on long scripts, against a plain parse-and-draw loop.
#pragma once

#include <vector>

#include "bench/program.h"

namespace bench {

void registerscripts();              // add the scripts' benchmarks
std::vector<tablerow> scriptrows();  // their lines of the ratio table

}  // namespace bench
