// The file layer's calls that tests make fail. The shipped program has no
// way to make them fail: its due() always says no. A test program links a
// due() of its own in place of it (tests/support/filefaults.h), which makes
// the next call of a kind fail once when asked to.
#pragma once

namespace filefaults {

enum op { open, write, rename };

bool due(op which);    // whether this open, write or rename is to fail; asking takes the fault
bool fails(op which);  // the file layer's check before each such call: due(), with errno then set to EIO

}  // namespace filefaults
