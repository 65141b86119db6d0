// What a front end hands the session so as to hear from it: the title and
// the question about a picture an earlier run kept; where runs share no
// locks (the page's tabs), which recovery pictures runs still going keep;
// and what it asks of the session.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace session {

enum choice { restore, keep, discard };  // what becomes of a picture an earlier run kept
enum request { undo, redo };             // asked of the canvas's history

// A picture an earlier run kept, as the question shows it.
struct kept {
    std::time_t when = 0;                // when it was last kept
    std::string name;                    // the picture's name as the program had it ("house.dat"), "" if unknown
    std::string folder;                  // the folder the program worked in, absolute, "" if unknown
    const std::uint8_t* pixels = nullptr;  // the canvas's colour numbers, row by row (canvas::columns × canvas::rows); nullptr when it cannot be read
};

struct hooks {
    void (*title)(const std::string& text) = nullptr;  // the title changed; called on the program's thread
    choice (*offer)(const kept& k) = nullptr;          // a picture an earlier run kept was found: what to do; may block
    void (*keeping)(const std::string& picture) = nullptr;  // this run keeps its recovery picture under that file name from now on
    bool (*keeps)(const std::string& picture) = nullptr;    // whether a run still going keeps the recovery picture of that file name
};

}  // namespace session
