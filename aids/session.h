// The aids the machine gives the program from outside, shared by every front
// end: the undo history of the canvas, the picture's name with a mark while
// the canvas differs from what was last saved or opened, and the recovery
// picture. They act only at rest points (aids/seam.h): the program's
// main loop at the start of a pass after a whole pass without a button held,
// so never in the middle of a drag or under a menu or dialog.
//
// What "last saved or opened" means is learnt from what the program does:
// the rest point brings the name Save would write to, and the file layer
// notes the files the program reads and puts in place, with a digest of
// what each held (aids/filenotes.h). When the named file was among them,
// read or written whole, and held what a picture file of the canvas holds,
// the canvas counts as saved (or opened) under that name; nothing is read
// back. The white canvas under the start-up name, as at start and after New,
// counts as saved too: there is nothing in it to lose.
//
// With a recovery folder, a modified canvas is kept there (aids/recovery.h)
// at a rest point at most every 30 s of the front end's clock and whenever
// the process ends through exit(); it is removed once the canvas is no longer
// modified. At the first rest point, after the program's start and tune, a
// picture left there by an earlier run is offered through the front end's
// hook: restored as one undoable step (the title then calls the picture
// "recovered"), kept for later or discarded.
#pragma once

#include <string>

#include "aids/canvascopy.h"
#include "aids/sessionhooks.h"

namespace session {

// ---- For the front ends ----
void ask(request r);       // any thread: undo or redo at the next rest point; nothing when a button is held or the program is busy by then
std::string title();       // program's thread: "Tavrin 3.1 — house.dat *", the picture's name and whether it is modified
unsigned rests();          // program's thread: how often the program's main loop has rested so far, each pass once
bool rested(canvascopy::pixels& p);  // program's thread: the canvas at the last rest, which no menu or dialog covers; false before the first

void attach(const hooks& h);  // the front end's hooks, before the program starts
void recoverto(const std::string& folder, bool restoreatstart = false);  // keep recovery pictures there; restore an earlier one without asking
bool keepingfailed();         // a recovery picture could not be kept at some time (the user was told)

}  // namespace session
