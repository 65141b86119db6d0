// What a front end hands the session so as to hear from it: the title, the
// question about a picture an earlier run kept, and what the user must know;
// and what it asks of the session.
#pragma once

#include <ctime>
#include <string>

namespace session {

enum choice { restore, keep, discard };  // what becomes of a picture an earlier run kept
enum request { undo, redo };             // asked of the canvas's history

struct hooks {
    void (*title)(const std::string& text) = nullptr;  // the title changed; called on the program's thread
    choice (*offer)(std::time_t kept) = nullptr;       // a picture kept at that time was found: what to do; may block
    void (*tell)(const std::string& text) = nullptr;   // something the user must know about a recovery picture
};

}  // namespace session
