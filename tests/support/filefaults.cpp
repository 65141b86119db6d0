// The faults pending, one switch for each kind of call.
#include "tests/support/filefaults.h"

namespace filefaults {

namespace {
bool pending[3] = {false, false, false};
}

bool due(op which)
{
    bool now = pending[which];
    pending[which] = false;
    return now;
}

void failnext(op which)
{
    pending[which] = true;
}

void clear()
{
    pending[open] = pending[write] = pending[rename] = false;
}

}  // namespace filefaults
