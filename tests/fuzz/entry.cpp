// One libFuzzer target: the harness named by FUZZTARGET when it was built.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::scratch();
    fuzz::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::FUZZTARGET(data, size);
}
