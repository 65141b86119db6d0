// Faults the tests put in the file layer's way: the next open, write or
// rename fails once (errno EIO). Linking this takes the place of the
// shipped program's answer that no call is to fail (machine/filefaults.h).
#pragma once

#include "machine/filefaults.h"

namespace filefaults {

void failnext(op which);  // make the next open, write or rename fail once
void clear();             // no faults pending

}  // namespace filefaults
