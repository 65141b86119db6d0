// PNG pictures read by the aids' PNG module, against a plain read of the
// palette indices.
#pragma once

#include <vector>

#include "bench/program.h"

namespace bench {

void registerpng();              // add the PNG benchmarks
std::vector<tablerow> pngrows();  // their lines of the ratio table

}  // namespace bench
