// The runner's desktop clipboard: a picture another program puts there at
// the script's clipboard-in, and what Tavrin offers there after a Copy,
// which clipboard-out writes out. Whoever put something there last owns it,
// as on a desktop.
#pragma once

#include <string>

namespace replay::desktop {

void start();  // a run begins: the clipboard holds nothing, and the aid hears from this one

// clipboard-in: the file's bytes, as another program's; a PNG or a BMP is
// a picture, anything else is something that is none. "" or why not.
std::string putin(const std::string& file);

// clipboard-out: the PNG Tavrin offers written to file; offered false, and
// nothing written, when Tavrin offers nothing. "" or why it could not be written.
std::string writeout(const std::string& file, bool& offered);

}  // namespace replay::desktop
