// Host keys translated into what the keyboard buffer of a PC would hold.
#include "frontends/window/keys.h"

#include <SDL_keyboard.h>

namespace keys {

namespace {

// One key and the bytes it puts into the keyboard buffer. length says how many of the two count,
// and a one-byte key leaves second at 0. Every row needs a length of 1 or 2, since fromkey takes a
// length of 0 to mean that the key was not found.
struct entry {
    SDL_Keycode key;
    int length;
    std::uint8_t first, second;
};

// Looked up whatever the state of Num Lock. The up arrow, for example, gives 0 and then 72, while
// both Enter keys give the single byte 13.
constexpr entry control[] = {
    {SDLK_RETURN, 1, 13, 0}, {SDLK_KP_ENTER, 1, 13, 0}, {SDLK_BACKSPACE, 1, 8, 0},
    {SDLK_ESCAPE, 1, 27, 0}, {SDLK_TAB, 1, 9, 0},
    {SDLK_UP, 2, 0, 72}, {SDLK_DOWN, 2, 0, 80}, {SDLK_LEFT, 2, 0, 75}, {SDLK_RIGHT, 2, 0, 77},
    {SDLK_HOME, 2, 0, 71}, {SDLK_END, 2, 0, 79}, {SDLK_PAGEUP, 2, 0, 73}, {SDLK_PAGEDOWN, 2, 0, 81},
    {SDLK_INSERT, 2, 0, 82}, {SDLK_DELETE, 2, 0, 83},
    {SDLK_F1, 2, 0, 59}, {SDLK_F2, 2, 0, 60}, {SDLK_F3, 2, 0, 61}, {SDLK_F4, 2, 0, 62},
    {SDLK_F5, 2, 0, 63}, {SDLK_F6, 2, 0, 64}, {SDLK_F7, 2, 0, 65}, {SDLK_F8, 2, 0, 66},
    {SDLK_F9, 2, 0, 67}, {SDLK_F10, 2, 0, 68},
};

// With Num Lock off the keypad is a second set of cursor and editing keys;
// with it on, its digits arrive as text.
constexpr entry keypad[] = {
    {SDLK_KP_8, 2, 0, 72}, {SDLK_KP_2, 2, 0, 80}, {SDLK_KP_4, 2, 0, 75}, {SDLK_KP_6, 2, 0, 77},
    {SDLK_KP_7, 2, 0, 71}, {SDLK_KP_1, 2, 0, 79}, {SDLK_KP_9, 2, 0, 73}, {SDLK_KP_3, 2, 0, 81},
    {SDLK_KP_0, 2, 0, 82}, {SDLK_KP_PERIOD, 2, 0, 83},
};

struct pointerentry {
    SDL_Keycode key;
    keypointer::key is;
};

constexpr pointerentry pointerkeys[] = {
    {SDLK_LEFT, keypointer::key::left}, {SDLK_RIGHT, keypointer::key::right}, {SDLK_UP, keypointer::key::up},
    {SDLK_DOWN, keypointer::key::down}, {SDLK_SPACE, keypointer::key::space}, {SDLK_RETURN, keypointer::key::enter},
    {SDLK_KP_ENTER, keypointer::key::enter},
};

// Kept apart from pointerkeys because these keys type digits while Num Lock is on and must not
// move the pointer then.
constexpr pointerentry keypadarrows[] = {  // with Num Lock off
    {SDLK_KP_4, keypointer::key::left}, {SDLK_KP_6, keypointer::key::right}, {SDLK_KP_8, keypointer::key::up},
    {SDLK_KP_2, keypointer::key::down},
};

// Works on either entry table, whatever its length; a key that is not in it gives an empty stroke.
stroke find(const auto& table, SDL_Keycode key)
{
    for (const entry& e : table)
        if (e.key == key)
            return {e.length, {e.first, e.second}};
    return {};
}

}  // namespace

stroke fromkey(SDL_Keycode key, std::uint16_t mod)
{
    stroke s = find(control, key);
    // With Num Lock on, the keypad table is passed over: its digits come through fromtext, and
    // would otherwise be entered twice.
    if (s.length == 0 && !(mod & KMOD_NUM))
        s = find(keypad, key);
    return s;
}

stroke fromtext(char c)
{
    // Bytes of a UTF-8 sequence beyond ASCII fail this test whether char is signed (they are
    // negative) or unsigned (they are above 126).
    if (c >= 32 && c <= 126)
        return {1, {std::uint8_t(c), 0}};
    return {};
}

keypointer::key pointerkey(SDL_Keycode key, std::uint16_t mod)
{
    for (const pointerentry& e : pointerkeys)
        if (e.key == key)
            return e.is;
    if (!(mod & KMOD_NUM))
        for (const pointerentry& e : keypadarrows)
            if (e.key == key)
                return e.is;
    return keypointer::key::other;
}

}  // namespace keys
