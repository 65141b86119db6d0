// A recording's reader under arbitrary bytes: it takes a recording or
// refuses it naming a line of the text, the same way twice, within bounded
// memory however large the carried files its lines claim.
#include <algorithm>
#include <cstdio>
#include <string>

#include "aids/recording.h"
#include "tests/fuzz/checks.h"
#include "tests/fuzz/harness.h"

namespace fuzz {

int recording(const std::uint8_t* data, std::size_t size)
{
    const std::string file = "fuzz.rec";
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long lines = long(std::count(text.begin(), text.end(), '\n')) + 1;
    std::string error, again;
    const bool taken = recording::check(file, error);
    require(recording::check(file, again) == taken && again == error, "the same recording read two ways");
    if (!taken && recording::isrecording(file)) {
        long n = 0;
        require(std::sscanf(error.c_str(), "line %ld: ", &n) == 1 && n >= 1 && n <= lines,
                "a refused recording that names no line of it");
    }
    std::remove(file.c_str());
    return 0;
}

}  // namespace fuzz
