// No faults: the shipped program's answer, a weak definition that the
// tests' own (tests/support/filefaults.cpp) takes the place of when linked.
#include "machine/filefaults.h"

#include <cerrno>

namespace filefaults {

[[gnu::weak]] bool due(op)
{
    return false;
}

bool fails(op which)
{
    if (!due(which))
        return false;
    errno = EIO;
    return true;
}

}  // namespace filefaults
