// The page's side of the seam: what the program's thread hands to the page
// (library.js) and what the page hands back (input.cpp). Everything runs on
// the browser's one thread; the program gives it up only inside pause.
#pragma once

#include <cstdint>

// ---- Into the page (library.js) ----
extern "C" {
void tavrin_pause(int ms, int wakeable);  // give the browser ms (0: a turn); wakeable: an input ends it early
void tavrin_present(const std::uint8_t* rgba, int top, int bottom);  // rows top..bottom of a 640x480 RGBA frame changed
void tavrin_tone(double hz, double ms);   // the speaker at hz (0 silent) from program time ms on
void tavrin_title(const char* text);      // the page's title, "Tavrin 3.1 — house.dat *"
// Ask what becomes of a picture an earlier run kept at kept (s since 1970) of the name and folder
// given ("" if unknown), its canvas the colour numbers at pixels (nullptr if unreadable): a session::choice.
int tavrin_offer(double kept, const char* name, const char* folder, const std::uint8_t* pixels);
void tavrin_keeping(const char* picture);  // this run keeps its recovery picture of that file name: the page holds its lock
int tavrin_keeps(const char* picture);     // whether another tab still going keeps the recovery picture of that name
int tavrin_store(const char* written, const char* target);  // the file written, whole, kept in the browser's storage as target: 1 once it is, 0 if refused
void tavrin_tell(const char* text);       // something the user must know, on the line outside the screen
void tavrin_clipboard_offer(const std::uint8_t* png, int n);  // a Copy's PNG, for the browser's clipboard
int tavrin_clipboard_fetch(int* size, int* bmp);  // a newer picture from the browser: a desktopclip::found, its size and kind
void tavrin_clipboard_take(std::uint8_t* to);     // the picture fetch found, size bytes of it
void tavrin_played(const char* why);      // the recording played is over: to its end (why nullptr), or it parted from the program
void tavrin_read(const char* open, const char* tool, const char* colour);  // the screen read out (aids/readout.h): what is open, a text a line
void tavrin_opened(const char* name, bool bmp, const char* problem);  // a posted file was read: why it is not opened, or ""
}

// ---- Out of the page: input, taken by the program's thread ----
namespace input {

void drivercall();           // a driver call: the next waiting pointer change reaches the driver when its time comes
bool nextkey(int& byte);     // the next byte for getch, if one is there
unsigned long arrivals();    // inputs that reached the program so far: a new one ends the idle rule's pause (frontends/kit/pace.h)

}  // namespace input
