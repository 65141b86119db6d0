// What reaches the program from outside it at its main loop, through
// nextposted (aids/seam.h): files the user asks to open (dropped on the
// window, named on the command line), pictures the aids open under a name of
// their own with the content given (a recovery picture restored), and what
// the aids must tell the user, in the program's own message box. Any thread
// may post; the program takes them one by one, in order. nextposted reads
// each file once: what the program's own reading of it then reads is what
// was read there. A front end that tells the user what became of a file
// hears it once it is read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace opening {

void post(const std::string& name);  // a file to open, on any thread
void post(const std::string& name, std::vector<std::uint8_t> content);  // a picture to open under name, its content given
void tell(const std::string& text);  // a line for the program's message box
bool take(std::string& name);        // the oldest file or picture posted and not yet taken; false if there is none

// What became of a posted file: name as the program keeps it; problem is
// why it is not opened, in the program's words, or nullptr when the program
// opens it (a BMP goes to the BMP import, which judges it itself).
using outcome = void (*)(const std::string& name, bool bmp, const char* problem);
void heed(outcome told);  // before the program starts: told is called on the program's thread

// For the file layer's translator: true, with the content, when name is the
// file nextposted has just read, or the picture it has just handed over;
// the content is handed over once.
bool served(const char* name, std::vector<std::uint8_t>& content);

}  // namespace opening
