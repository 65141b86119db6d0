// Recorded sessions: everything the program reads from outside it, written
// down read by read as it reads it (aids/recordingformat.h), and a
// recording played back by answering every read of the program with what
// the recorded session read there, so that the program does again exactly
// what it did: the same screens at the same reads, the same files byte for
// byte. What it reads through the machine (the mouse driver's polls, the
// keys, the clock, the files) is heard through the devices' hooks
// (machine/readhooks.h, machine/filehooks.h); what comes in through the
// other aids (undo and redo served, files posted to open, the recovery
// picture restored) through the calls below, which those aids make where it
// comes in. Everything runs on the program's
// thread but playing(), which any thread may ask.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "aids/canvascopy.h"
#include "aids/recordinghooks.h"
#include "aids/sessionhooks.h"

namespace recording {

// ---- For the front ends, before the program starts ----

// Records the session into file from now on, the times of its reads taken
// from clock (ns, any start); false and why if the file cannot be written.
// What is recorded is on disk within a second, and all of it when the
// process ends through exit().
bool record(const std::string& file, std::uint64_t (*clock)(), std::string& error);

bool isrecording(const std::string& file);  // whether the file, compressed or plain, is a recording
bool check(const std::string& file, std::string& error);  // a recording without a mistake before its last whole line; false and why
// Plays the recording in file from now on; false and why when it is none
// or has a mistake before its last whole line ("line 12: ...").
bool play(const std::string& file, const player& p, std::string& error);

bool playing();                       // any thread: a recording is being played
void shot(const std::string& name);   // a scripted run took a shot here: recorded, to be taken again at the same point
bool flush();                         // everything recorded so far on disk now (the page's download); false if recording failed
void stop();                          // recording ends: the rest of the session is not recorded

// ---- For the other aids: what comes in from outside through them ----
// Each is given what came in live and leaves what the program is to get:
// while a recording plays, what the recorded session got there (the live
// input dropped); while recording, what came in is written down.
void served(std::deque<session::request>& todo);          // the undo and redo requests served at a rest point
bool posted(bool taken, std::string& name);               // a file posted to open, taken under name
bool restored(bool restoring, canvascopy::pixels& canvas);  // the canvas restored from a recovery picture at start
// A picture another program put on the desktop clipboard comes in as the
// clipboard file the program reads for Paste (aids/desktopclip.h), and is
// carried with the files read; while a recording plays, the desktop is
// left out (playing()).

// ---- For the aids' attachment to the machine (aids/session.cpp) ----
void attach();  // the devices' hooks, at static initialisation

}  // namespace recording
