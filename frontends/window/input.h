// What the window's thread hands over to the program's thread: the keys
// typed, the arrival of any input and the window's close request; and the
// program thread's waits on them.
#pragma once

#include <chrono>

#include "frontends/window/keys.h"

namespace input {

// ---- From the window's thread ----
void arrived();                 // an input event has come in: a paused program wakes at once
void type(const keys::stroke& key);  // a key into the keyboard buffer; dropped when the buffer is full
void close();                   // the window's close button was pressed

// ---- On the program's thread ----
bool closing();                 // the window asked to close
void idle();                    // a driver call: pause briefly while nothing is happening (frontends/kit/pace.h)
bool nextkey(int& byte);        // the next key byte, waiting for one; false if the window closes first
bool sleep(unsigned ms);        // let ms milliseconds pass; false if the window closes first
bool sleepuntil(std::chrono::steady_clock::time_point t);  // let time pass until t; false if the window closes first

}  // namespace input
