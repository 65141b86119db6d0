// The notes of files read and put in place: the last few, on the program's thread.
#include "aids/filenotes.h"

#include <algorithm>
#include <vector>

namespace filenotes {

namespace {

struct note {
    std::string name;
    content held;
};

constexpr std::size_t kept = 16;  // one action reads and writes only a few files
std::vector<note> notes;

}  // namespace

void heard(const filehooks::notice& n)
{
    if (notes.size() == kept)
        notes.erase(notes.begin());
    notes.push_back({n.name, {n.known, n.digest}});
}

bool any()
{
    return !notes.empty();
}

bool take(const std::string& name, content& last)
{
    auto found = std::find_if(notes.rbegin(), notes.rend(), [&](const note& n) { return n.name == name; });
    bool noted = found != notes.rend();
    if (noted)
        last = found->held;
    notes.clear();
    return noted;
}

void clear()
{
    notes.clear();
}

}  // namespace filenotes
