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
    notes.push_back({n.name, {n.placed, n.known, n.digest, n.start, n.started}});
}

bool any()
{
    return !notes.empty();
}

bool find(const std::string& name, content& last)
{
    auto found = std::find_if(notes.rbegin(), notes.rend(), [&](const note& n) { return n.name == name; });
    if (found == notes.rend())
        return false;
    last = found->held;
    return true;
}

bool placedholding(std::uint64_t digest)
{
    return std::any_of(notes.begin(), notes.end(),
                       [&](const note& n) { return n.held.placed && n.held.known && n.held.digest == digest; });
}

void clear()
{
    notes.clear();
}

}  // namespace filenotes
