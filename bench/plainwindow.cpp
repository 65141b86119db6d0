// A plain SDL2 loop, the window's reference in bench/window: a window of
// the size Tavrin's opens at, a white canvas at that scale, and for each
// pointer move while the left button is held a one-pixel segment from the
// pointer's last place to its new one, drawn into the window's surface and
// sent to the display alone, through the same unaccelerated window surface
// as Tavrin's. Nothing more: SDL's own cursor, no program behind it, one
// thread that sleeps in SDL_WaitEvent between events.
// Usage: tavrin-plainwindow SCALE; it ends at the close button or SIGTERM.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int width = 640, height = 480;

struct canvas {
    SDL_Window* window;
    SDL_Surface* surface;
    int scale;
    Uint32 black;

    // A Bresenham segment in canvas pixels, each a scale × scale block, and
    // its bounding box sent to the display.
    void segment(int x1, int y1, int x2, int y2)
    {
        SDL_Rect box{std::min(x1, x2) * scale, std::min(y1, y2) * scale, (std::abs(x2 - x1) + 1) * scale,
                     (std::abs(y2 - y1) + 1) * scale};
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1), sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            SDL_Rect dot{x1 * scale, y1 * scale, scale, scale};
            SDL_FillRect(surface, &dot, black);
            if (x1 == x2 && y1 == y2)
                break;
            const int e2 = 2 * error;
            if (e2 >= dy)
                error += dy, x1 += sx;
            if (e2 <= dx)
                error += dx, y1 += sy;
        }
        SDL_UpdateWindowSurfaceRects(window, &box, 1);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 2;
    SDL_Window* window = SDL_CreateWindow("Plain SDL2 loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width * scale, height * scale, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface)
        return 2;
    canvas c{window, surface, scale, SDL_MapRGB(surface->format, 0, 0, 0)};
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
    bool held = false;
    int lastx = 0, lasty = 0;
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            SDL_Quit();
            return 0;
        case SDL_MOUSEBUTTONDOWN:
            held = held || e.button.button == SDL_BUTTON_LEFT;
            lastx = std::clamp(e.button.x / scale, 0, width - 1);
            lasty = std::clamp(e.button.y / scale, 0, height - 1);
            break;
        case SDL_MOUSEBUTTONUP:
            held = held && e.button.button != SDL_BUTTON_LEFT;
            break;
        case SDL_MOUSEMOTION: {
            const int x = std::clamp(e.motion.x / scale, 0, width - 1), y = std::clamp(e.motion.y / scale, 0, height - 1);
            if (held)
                c.segment(lastx, lasty, x, y);
            lastx = x;
            lasty = y;
            break;
        }
        default:
            break;
        }
    }
    return 1;
}
