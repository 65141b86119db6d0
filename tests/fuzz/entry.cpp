// One libFuzzer target: the harness named by FUZZTARGET when it was built,
// run in the scratch directory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/fuzz/harness.h"

namespace {
std::string home;  // the directory the fuzzer was started in
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    home = std::filesystem::current_path().string();
    fuzz::scratch();
    fuzz::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::enter();
    int result = fuzz::FUZZTARGET(data, size);
    fuzz::leave(home);
    return result;
}
