// The bytes a PC keyboard hands to getch: printable characters as
// themselves, Enter, Backspace, Escape and Tab as their control codes, and
// the cursor, editing and function keys as 0 followed by the scan code;
// and the keys that may move the pointer (frontends/kit/keypointer.h).
#pragma once

#include <SDL_keycode.h>
#include <cstdint>

#include "frontends/kit/keybuffer.h"
#include "frontends/kit/keypointer.h"

namespace keys {

using stroke = keystroke;  // what one key puts into the keyboard buffer

stroke fromkey(SDL_Keycode key, std::uint16_t mod);  // a key pressed; printable ones come as text instead
stroke fromtext(char c);                             // a character typed; only printable ASCII gives a byte
keypointer::key pointerkey(SDL_Keycode key, std::uint16_t mod);  // which of the pointer's keys it is, if any

}  // namespace keys
