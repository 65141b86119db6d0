// The window front end (not yet built).
#include <cstdint>

#include "platform/host.h"
#include "platform/program.h"

namespace host {
void drivercall() {}
void wait(unsigned) {}
int key() { return 13; }
void tone(unsigned) {}
std::uint64_t now() { return 0; }
void graphics(bool) {}
void textclear() {}
}  // namespace host

int main()
{
    return tavrin::main();
}
