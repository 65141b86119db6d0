// The runner's shots on the page: the screen's colour numbers handed to the
// page under the shot's name, where the tests compare them with the native
// runner's.
#include <emscripten/emscripten.h>

#include "frontends/replay/replay.h"
#include "machine/graphics.h"

EM_JS(void, tavrin_shot, (const char* name, const std::uint8_t* screen), {
    Module.tavrin.shot(UTF8ToString(name), HEAPU8, screen);
});

namespace replay {

int writeshot(const char* path)
{
    tavrin_shot(path, &vga::screen[0][0]);
    return 0;
}

}  // namespace replay
