// The contract between the machine and a front end, on one page. A front end
// (frontends/window, frontends/replay the scripted runner, frontends/null the
// template, frontends/page the browser page) includes this header, the kit
// (frontends/kit) and the aids' calls named below, and nothing of the
// program's modules or of another front end; frontends/null is the least
// that keeps it and the place to start a new one from.
//
//  1. What a front end provides
//  2. What it may call
//  3. When to present: the moments the screen is handed over
//  4. When to idle: the pause rule
//  5. Threads
//  6. Building and linking
//  7. What it must never touch
//
// ---- 1. What a front end provides ----
// - The process's own main(): it sets the front end up, then calls
//   tavrin::main() (machine/program.h), which never returns: the program
//   ends the process itself with closegraph() and std::exit(1).
// - Every function of namespace host (machine/host.h), defined once:
//     drivercall()  each int86(0x33, ...) of the program; the place to take
//                   in input, present the screen (3) and idle (4). It is
//                   called during static initialisation too (the program's
//                   mouse object resets the driver before main), so it must
//                   work on constant-initialised state and before main() ran.
//     wait(ms)      the program's delay; let ms of program time pass.
//     key()         one byte for getch, waiting for it: printable ASCII as
//                   itself, Enter 13, Backspace 8, Escape 27, Tab 9, and the
//                   cursor, editing and function keys as 0 then the scan code
//                   (up 72, down 80, left 75, right 77, home 71, end 79,
//                   pgup 73, pgdn 81, ins 82, del 83, F1-F10 59-68).
//     tone(hz)      the speaker: hz > 18 sounds, 0 is silence. A PC's timer
//                   makes 1193182 / (1193182 / hz) Hz of it, and the speaker
//                   is silent above 20 kHz: sound timerpitch(hz) (machine/speaker.h).
//     now()         the clock in milliseconds, for the program's random seed.
//     graphics(on)  the display enters or leaves 640x480x16 graphics mode; out
//                   of graphics mode the screen shows black.
//     textclear()   the text screen is cleared.
//   wait, key and drivercall may end the process when the user closes the
//   front end: closegraph(), then std::exit(1), as the program's close box does.
//
// ---- 2. What it may call ----
// - The mouse driver's host side (machine/mousedriver.h):
//     mousedriver::hostmove(x, y)      the host pointer, in screen pixels; the driver clamps it
//     mousedriver::hostbuttons(bits)   buttons held: bit 0 left, 1 right, 2 middle
//     mousedriver::position(x, y)      where the driver's pointer is, to draw it
//     mousedriver::shown()             whether the driver's pointer is to be drawn
//     mousedriver::reset()             power-on state, for a front end that starts a run anew
//     mousedriver::held()              the host buttons last given
//     mousedriver::heldpolls()         polls so far that found a button held
//   A front end that takes in host events on its own hands its buttons
//   through a presses object (frontends/kit/presses.h) first, so that a click
//   pressed and let go between two polls still reaches the program.
// - The screen (machine/graphics.h): vga::screen, 480 rows of 640 colour
//   numbers 0-15 in the standard order, and vga::width, vga::height. Read it
//   only, and show it as the kit hands it over (3).
// - The 16 colours as red, green and blue: vga::palette (machine/palette.h),
//   the one table the window, the page, the runner's shots and the files
//   take them from; colour number n is vga::palette[n].
// - The driver's pointer (frontends/kit/pointer.h): an arrow drawn over a
//   copy of the screen, never into it; pointer::compose makes the screenful
//   to show from a snapshot, the graphics mode, where the pointer is, its
//   size (1 to 3) and the magnifier's zoom (frontends/kit/loupe.h, 0 none).
// - A keybuffer (frontends/kit/keybuffer.h), for a front end that queues the
//   host's keys for key(): the PC's 15 keystrokes, handed out a byte at a time.
// - The keyboard as a pointer (frontends/kit/keypointer.h): the host's
//   arrows, Space and Enter handed to a keypointer first, which takes them
//   while the program reads no keys (keyboard::reading, machine/keyboard.h)
//   and says how to move the driver's pointer and press its left button;
//   the front end moves it with keypointer::move and presses through its
//   presses object. What it does not take goes to the keyboard buffer.
// - The screen read out (aids/readout.h), for a front end that speaks to
//   assistive technology: screentext::watch() before the program starts
//   (aids/screentext.h), then readout::now of the snapshot it shows, and
//   readout::where the pointer is.
// - opening::post(name) (aids/opening.h), from any thread: a file the
//   user asks to open (dropped on the window, named on the command line);
//   the program opens it at its main loop. opening::heed(told), before the
//   program starts: told hears what became of each file once it is read.
// - The aids around the program (aids/session.h), which act at the
//   program's rest points:
//     session::attach(hooks)         before the program starts: the title hook, the
//                                    question about an earlier run's recovery picture
//     session::recoverto(folder)     keep recovery pictures there (the window: the
//                                    user's state folder; the runner: --state-dir only)
//     session::ask(undo or redo)     the user's Ctrl+Z, Ctrl+Y; from any thread
//     session::title()               "Tavrin 3.1 — house.dat *"
//     session::rested(pixels)        the canvas at the last rest, for a picture handed out
// - The desktop clipboard (aids/desktopclip.h), mirrored in the program's
//   clipboard file: desktopclip::attach(hooks) before the program starts,
//   with the front end's offer (a Copy's PNG to give other programs), fetch
//   (another program's newer picture, answered within desktopclip::patience)
//   and tell; all three are called on the program's thread.
// - Recorded sessions (aids/recording.h), before the program starts:
//     recording::record(file, clock)  record the session, its times from the front end's clock
//     recording::play(file, player)   play a recording: player.until lets time pass to each
//                                     recorded read, player.over says when it ends; while
//                                     recording::playing(), the front end skips its pause rule
//                                     (4) and lets the user's input go by
// - endsignals::watch() and caught() (frontends/kit/endsignals.h): SIGTERM, SIGHUP
//   and SIGINT end the program as its close box does, so that the recovery
//   picture is kept by the exit.
// - closegraph() before ending the process on the user's request.
// - findasset(name) and datadirectory() (machine/assets.h) for the program's
//   data, and the current directory, which is the program's folder.
//
// ---- 3. When to present: the moments the screen is handed over ----
// The program draws straight into vga::screen and never says that a
// picture is done; a rubber band stands whole there only between two
// exclusive-or drawings, never at a driver call (frontends/kit/band.h). A
// front end that shows the screen takes it from the kit
// (frontends/kit/handover.h), which copies it at the moments when it shows
// what the program means to show, band and pointer included:
//     handover::deliver(take)   before the program starts: take(snapshot) gets each new one
//     handover::wish()          the display would like a picture, at the pace handover::calm
//                               and lively name (the page's turns; the window, woken by each
//                               snapshot, asks after inputs at that pace); any thread
//     handover::poll()          in every drivercall: answers a wish at once, or at the moment
//                               a band under way stands whole, waiting for it 30 ms and six calls
//     handover::pausing()       before drivercall pauses (4)
//     handover::waiting()       at the start of wait and key
//     handover::graphics(on)    in graphics(on)
// and shows the newest snapshot with pointer::compose, the pointer where the
// driver has it at the time of showing, if the snapshot says it is shown.
// A front end that shows nothing (the runner, whose shots are the screen
// itself at a script's command) needs none of it.
//
// ---- 4. When to idle: the pause rule ----
// The program polls the mouse driver without pause, drawing or not. A front
// end with a real clock pauses in drivercall by one rule
// (frontends/kit/pace.h): a pace object is given each call's time, the
// count of inputs so far, whether a button is held and what the program did
// by itself (pace::done), and answers until when the call pauses: not at
// all for the first 1000 calls after an input, then, while the program
// keeps polling busily, at most 10 ms with a button held while the program
// goes on by itself, 50 ms otherwise, and 250 ms once all has been quiet
// for 2 s; the next input ends the pause at once (pace::over). After the
// call, pace::returned. A front end on a virtual clock (the runner, the
// null front end) never sleeps and needs no pace.
//
// ---- 5. Threads ----
// - The program runs on one thread, the program's thread, the one that
//   called tavrin::main(). Every host function is called on it, from inside
//   the program; the machine's state, the screen and the current directory's
//   files belong to it, and so does the kit but for handover::wish.
// - A front end with a thread of its own (the window's event and scan-out
//   thread) may call the mousedriver:: functions and handover::wish from
//   there: they are atomic. Everything else it hands to the program's thread
//   under its own lock (the window's snapshots go through three buffers,
//   frontends/window/frames.h), and it never reads vga::screen itself.
// - A single-threaded front end (the runner, the page) does everything
//   inside the host calls; the page yields to the browser from drivercall,
//   wait and key.
//
// ---- 6. Building and linking ----
// A front end is a folder frontends/NAME with a CMakeLists.txt, added in
// frontends/CMakeLists.txt. Its host functions and the rest of its parts
// are compiled into an OBJECT library, or into its executable itself, so
// that the machine's calls into them resolve in every program built from
// them; it links
//     tavrin_program   the program's modules, with the machine (tavrin_machine)
//                      and the aids (tavrin_aids) beneath them
//     tavrin_kit       what front ends share (this folder)
// and the libraries of its host (SDL2 for the window), which nothing else
// links. The executable is built into bin/ beside share/tavrin, where the
// program finds its data. The runner is itself a library, tavrin_replayhost
// (frontends/replay/replay.h): a front end that plays scripts links it and
// supplies replay::writeshot, as the page does for ?script=.
//
// ---- 7. What it must never touch ----
// - The program's modules (core/, addons/, mouse/, editor/, imagefile/,
//   bmp/, player/) and their globals: input reaches the program only through
//   the mouse driver and key(), time only through the host clock.
// - Another front end's files, but the runner's library header above.
// - int86 and the drawing calls of the graphics library: they are the
//   program's. The graphics library's state (vga::clip, the pen) likewise.
// - Files of the program's folder while the program runs, except inside a
//   host call on the program's thread.
#pragma once

#include "machine/assets.h"
#include "machine/graphics.h"
#include "machine/host.h"
#include "machine/mousedriver.h"
#include "machine/program.h"
