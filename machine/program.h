// The seam between a front end and the program it runs: the front end owns
// the process, switches the machine on and then calls the program's entry.
#pragma once

namespace tavrin {
int main();  // the program; it ends the process itself
}
