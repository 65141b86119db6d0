// The bytes a PC keyboard hands to getch: printable characters as
// themselves, Enter, Backspace, Escape and Tab as their control codes, and
// the cursor, editing and function keys as 0 followed by the scan code.
#pragma once

#include <SDL_keycode.h>
#include <cstdint>

namespace keys {

struct stroke {
    int length = 0;                 // 0 for a key that gives nothing
    std::uint8_t bytes[2] = {0, 0};
};

stroke fromkey(SDL_Keycode key, std::uint16_t mod);  // a key pressed; printable ones come as text instead
stroke fromtext(char c);                             // a character typed; only printable ASCII gives a byte

}  // namespace keys
