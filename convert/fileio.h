// The converter's files: the picture to convert is read only when it is a
// regular file, and a converted picture goes to a fresh temporary file that
// is put in place only once every byte is out. Every failure is one message
// naming the file and the reason.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace convert {

std::string openinput(const std::string& name, std::FILE*& f);  // "" with f open for reading, or why it cannot be read
std::string readfailure(const std::string& name, int error);      // "cannot read NAME: <reason>"
std::string writeout(const std::string& name, const std::vector<std::uint8_t>& bytes);  // the file replaced by the bytes; "" or why not

}  // namespace convert
