// The picture the window's stand-in program copies, which its tests
// compare with what the desktop clipboard gives: colours scattered so that
// a whole canvas of it is a PNG large enough to go in pieces.
#pragma once

#include <cstdint>

namespace clippattern {

inline int colour(int x, int y)
{
    std::uint32_t v = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 2246822519u;
    v ^= v >> 15;
    return int(v * 2654435761u >> 28);
}

}  // namespace clippattern
