// The scan-out. Video memory is read without a lock while the program draws
// into it, as a VGA card reads it: a frame may catch a drawing half done,
// and an exclusive-or rubber band drawn and undone between two polls is
// caught now and then and seen to flicker. Presenting is costly under
// software rendering, so an unchanged screen is not presented again.
#include "platform/sdl/scanout.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/graphics.h"
#include "platform/mousedriver.h"
#include "platform/sdl/geometry.h"
#include "platform/sdl/pointer.h"
#include "platform/sdl/stats.h"

namespace scanout {

namespace {

constexpr std::uint32_t colours[16] = {  // the 16 standard VGA colours, ARGB
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

struct look {
    bool graphics = false, pointer = false;
    int x = 0, y = 0;
    bool operator==(const look&) const = default;
};

constinit std::atomic<bool> ingraphics{false};
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
std::uint8_t picture[vga::height][vga::width];  // the screen as last sampled
look last;

void present(const look& now)
{
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return;
    auto* frame = static_cast<std::uint32_t*>(pixels);
    int stride = pitch / int(sizeof *frame);
    for (int y = 0; y < vga::height; y++) {
        std::uint32_t* row = frame + y * stride;
        for (int x = 0; x < vga::width; x++)
            row[x] = now.graphics ? colours[picture[y][x] & 15] : colours[0];
    }
    if (now.pointer)
        pointer::draw(frame, stride, now.x, now.y);
    SDL_UnlockTexture(texture);

    int w, h;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    window::area a = window::letterbox(w, h);
    SDL_Rect target{a.x, a.y, a.w, a.h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    stats::presented();
}

}  // namespace

bool open(SDL_Renderer* r)
{
    renderer = r;
    texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, vga::width, vga::height);
    return texture != nullptr;
}

void close()
{
    if (texture)
        SDL_DestroyTexture(texture);
    texture = nullptr;
}

void graphics(bool on)
{
    ingraphics = on;
}

void sample(bool force)
{
    look now;
    now.graphics = ingraphics;
    bool changed = force;
    if (now.graphics && std::memcmp(picture, vga::screen, sizeof picture) != 0) {
        std::memcpy(picture, vga::screen, sizeof picture);
        changed = true;
    }
    if (now.graphics && mousedriver::shown()) {
        now.pointer = true;
        mousedriver::position(now.x, now.y);
    }
    if (!changed && now == last) {
        stats::unchanged();
        return;
    }
    last = now;
    present(now);
}

}  // namespace scanout
