// The aids the machine gives the program from outside, shared by every front
// end: the undo history of the canvas, the picture's name with a mark while
// the canvas differs from what was last saved or opened, and the recovery
// picture. They act only at rest points (platform/rest.h): the program's
// main loop at the start of a pass after a whole pass without a button held,
// so never in the middle of a drag or under a menu or dialog.
//
// What "last saved or opened" means is learnt from what the program does:
// the rest point brings the name Save would write to, and the file layer
// notes the files the program reads and puts in place (platform/filenotes.h).
// When the named file was among them, it is read back: if it holds exactly
// the canvas, the canvas counts as saved (or opened) under that name. The
// white canvas under the start-up name, as at start and after New, counts as
// saved too: there is nothing in it to lose.
#pragma once

#include <string>

#include "platform/canvascopy.h"

class history;

namespace session {

enum request { undo, redo };

// ---- For the front ends ----
void ask(request r);       // any thread: undo or redo at the next rest point; nothing when a button is held or the program is busy by then
std::string title();       // "Tavrin 3.1 — house.dat *", the picture's name and whether it is modified
bool modified();           // the canvas differs from what was last saved or opened

struct hooks {
    void (*title)(const std::string& text) = nullptr;  // the title changed; called on the program's thread
};
void attach(const hooks& h);  // the front end's hooks, before the program starts

// ---- For tests and benchmarks ----
const history& steps();    // the undo history as it stands
void reset();              // as before the first rest point: no history, no picture known

}  // namespace session
