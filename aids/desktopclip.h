// The desktop clipboard, mirrored in the program's clipboard file. The
// program's Copy puts the selection into the clipboard file, and that
// picture is then offered to other programs as a PNG, the same bytes
// tavrin-convert writes for it (and as its BMP). When the program opens the clipboard file
// for Paste while another program has put a picture on the desktop
// clipboard since, that picture is put into the clipboard file first, at
// most as large as the canvas (more can never show), so that the program's
// own Paste draws it and the next Paste draws it again.
//
// The aid hears of the clipboard file through the file layer's hooks
// (machine/filehooks.h), which aids/session.cpp attaches, and reaches the
// desktop only through the front end's hooks: the window's X selections,
// the page's browser clipboard, the runner's script. Without them the
// clipboard file works alone. Everything here runs on the program's thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "aids/desktoppicture.h"
#include "machine/filehooks.h"

namespace desktopclip {

inline constexpr unsigned patience = 1000;  // ms the program's thread waits, at most, for another program's picture

// What fetch found on the desktop clipboard.
enum class found {
    nothing = 0,  // nothing newer than Tavrin's own last offer, or nothing that may be a picture
    content = 1,  // what another program put there since: got holds it
    silent = 2,   // its owner did not answer within patience
};

struct content {
    desktoppicture::kind what = desktoppicture::kind::png;
    std::vector<std::uint8_t> bytes;
};

// A Copy's picture, as Tavrin offers it: the PNG tavrin-convert writes for
// it, and the BMP it writes, for programs that take no PNG.
struct offered {
    std::vector<std::uint8_t> png, bmp;
};

// ---- What a front end hands the aid ----
struct hooks {
    // Tavrin's picture is what the desktop clipboard offers from now on,
    // whatever another program put there before.
    void (*offer)(const offered& picture) = nullptr;
    // What another program put on the desktop clipboard after Tavrin's last
    // offer, PNG first, then BMP, then a list of files; returns within patience.
    found (*fetch)(content& got) = nullptr;
    // Something the user must know; without it the aid writes to stderr.
    void (*tell)(const std::string& text) = nullptr;
};
void attach(const hooks& h);  // before the program starts; a later call replaces the hooks, and {} detaches them

// ---- For the file layer (aids/session.cpp attaches them) ----
void heard(const filehooks::notice& n);  // the clipboard file put in place: offered
void ahead(const char* name);            // a file about to be read: the clipboard file brought up to date

// ---- Where a picture from the desktop comes in ----
// Every picture taken in from the desktop is put into the clipboard file
// here, and only here; true when the file holds it. An aid that records
// what the program reads may watch this place: watchin(taken) has taken()
// hear of each such picture once the file holds it.
bool takein(picture p);
void watchin(void (*taken)(const picture& p));

}  // namespace desktopclip
