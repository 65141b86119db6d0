// The null front end: the whole program headless, with no input, for a
// given span of virtual program time.
#pragma once

namespace nullhost {

[[noreturn]] void run(unsigned ms);  // run the program for ms of program time, then end the process with 0

}  // namespace nullhost
