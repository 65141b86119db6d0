// The session's state, shared by the session (session.cpp) and the probe
// through which tests and benchmarks look at it and start it afresh
// (sessionprobe.h). Nothing else includes it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "aids/canvascopy.h"
#include "aids/history.h"
#include "aids/recovery.h"
#include "aids/sessionhooks.h"

namespace session {

struct state {
    bool started = false;         // the first rest point has been reached
    unsigned rests = 0;           // rest points reached so far
    unsigned heldpolls = 0;       // the driver's count of polls with a button held, at the last rest point
    bool active = false;          // a button was held since the last proper rest: something may have changed
    canvascopy::pixels base{};    // the canvas at the last proper rest
    canvascopy::pixels now{};     // scratch: the canvas as it is, in the rows that changed
    canvascopy::pixels saved{};   // the canvas as last saved or opened
    bool savedknown = true;       // saved holds what savedname holds; not after a Restore
    std::string name;             // what Save writes to, at the last rest
    std::string savedname;        // the name it was saved or opened under
    std::string startname;        // the name at start, under which a white canvas is new
    bool changed = false;         // base differs from what was saved or opened
    std::string shown;            // the title as last handed to the front end
    std::string composed;         // scratch: the title as it stands
    history steps{};
    hooks front;
    std::unique_ptr<recovery::folder> keeping;  // where recovery pictures go, if anywhere
    bool restorefirst = false;    // restore an earlier run's picture without asking
    bool unkept = false;          // base is not yet in this run's recovery picture
    bool everkept = false;        // the recovery picture was written since the canvas was last saved
    std::uint64_t lastkept = 0;   // when, on the front end's clock (ms)
    bool warned = false;          // the user was told the picture could not be written
    bool failedtokeep = false;    // it could not be, at some time
    std::string restoring;        // the name a restored picture was handed to the program under, until it is read
    canvascopy::pixels beforerestore{};  // the canvas it was restored over
    bool recovered = false;       // the canvas holds a restored picture ...
    std::string recoveredunder;   // ... under the name the program had then
    bool holdcopy = false;        // a picture was restored and not saved since: its copy stays even when undone
};

extern state current;
extern std::mutex guard;  // the state, against the end of the process on another thread
void forget();            // undo and redo asked for and not yet served, dropped

}  // namespace session
