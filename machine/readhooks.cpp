// The hooks on the program's reads, constant-initialised to none.
#include "machine/readhooks.h"

namespace readhooks {

namespace {

constinit hooks current;

}  // namespace

void attach(const hooks& h)
{
    current = h;
}

const hooks& attached()
{
    return current;
}

}  // namespace readhooks
