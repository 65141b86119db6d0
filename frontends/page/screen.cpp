// The screen's colour numbers and the 16 colours, read by the page for its
// downloads and, after a script, to show the screen the runner left.
#include <emscripten/emscripten.h>

#include "machine/graphics.h"
#include "machine/palette.h"

extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_screen()
{
    return &vga::screen[0][0];
}

static_assert(sizeof vga::palette == 16 * 3, "the page reads the colours as 48 bytes");

extern "C" EMSCRIPTEN_KEEPALIVE const vga::rgb* web_palette()
{
    return vga::palette;
}
