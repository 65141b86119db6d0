// What tests and benchmarks look at in the session, and how they start it
// afresh between runs of the program in one process. It is linked into them
// alone (tavrin_sessionprobe), never into a program that ships.
#pragma once

#include "aids/history.h"

namespace session {

const history& steps();  // the undo history as it stands
void reset();            // as before the first rest point: no history, no picture known, no text written; the front end's hooks kept

}  // namespace session
