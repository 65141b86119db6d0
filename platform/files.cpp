// Files (not yet built).
#include "platform/files.h"

// Calls that can fail report failure: open gives false, get and getskip give -1, and read gives 0
// bytes. So picturefile::write stops at open and returns false without writing. Only close gives
// true; the put and write calls do nothing.
dosfile::~dosfile() {}
bool dosfile::open(const char*, kind) { return false; }
bool dosfile::close() { return true; }
void dosfile::put(int) {}
void dosfile::putnumber(long) {}
void dosfile::newline() {}
void dosfile::write(const void*, std::size_t) {}
int dosfile::get() { return -1; }
int dosfile::getskip() { return -1; }
bool dosfile::getnumber(std::int16_t&) { return false; }
std::size_t dosfile::read(void*, std::size_t) { return 0; }
bool replacefile(const char*, const char*) { return false; }
bool removefile(const char*) { return false; }
bool syncdirectory(const char*) { return false; }
std::string findasset(const char*) { return ""; }
std::string datadirectory() { return ""; }
namespace filefaults {
void failnext(op) {}
void clear() {}
}
