// The storage hook, constant-initialised to none.
#include "machine/storage.h"

namespace storage {

namespace {
keeper hook = nullptr;
}

void keepwith(keeper k)
{
    hook = k;
}

bool keep(const char* written, const char* target)
{
    return !hook || hook(written, target);
}

}  // namespace storage
