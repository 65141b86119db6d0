// The runner's side of the machine (not yet built).
#include <cstdlib>

#include "platform/host.h"
#include "platform/replay/replay.h"

namespace host {
void drivercall() {}
void wait(unsigned) {}
int key() { std::abort(); }
void tone(unsigned) {}
std::uint64_t now() { return 0; }
void graphics(bool) {}
void textclear() {}
}  // namespace host

namespace replay {
bool load(const std::string&, const options&, std::string&) { return true; }
void begin(const std::string&, options) {}
double now() { return 0; }
const std::vector<tonechange>& tones() { static std::vector<tonechange> none; return none; }
bool writeshot(const char*) { return false; }
}  // namespace replay
