// The notes of files read and written: the last few names, on the program's thread.
#include "aids/filenotes.h"

#include <algorithm>
#include <vector>

namespace filenotes {

namespace {

constexpr std::size_t kept = 16;  // one action reads and writes only a few files
std::vector<std::string> names;

}  // namespace

void note(const char* name)
{
    if (names.size() == kept)
        names.erase(names.begin());
    names.emplace_back(name);
}

bool any()
{
    return !names.empty();
}

bool take(const std::string& name)
{
    bool found = std::find(names.begin(), names.end(), name) != names.end();
    names.clear();
    return found;
}

}  // namespace filenotes
