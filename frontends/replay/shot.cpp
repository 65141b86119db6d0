// Screen shots: the screen as an 8-bit palette PNG whose palette is the 16
// standard colours in order, so a pixel's index is its colour number. The
// pointer is an overlay of the window front end and never appears here.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>

#include "machine/graphics.h"
#include "machine/palette.h"
#include "frontends/replay/replay.h"

namespace replay {
namespace {

// libpng's complaint is left unsaid: the caller reports the failure.
void quietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void nowarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; nothing with a destructor lives here.
bool encode(std::FILE* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietly, nowarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, vga::width, vga::height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int c = 0; c < 16; c++)
        colours[c] = {vga::palette[c].r, vga::palette[c].g, vga::palette[c].b};
    png_set_PLTE(png, info, colours, 16);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (auto& row : vga::screen)
        png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeshot(const char* path)
{
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    errno = 0;
    bool ok = encode(out);
    int error = errno;
    bool closed = std::fclose(out) == 0;
    if (!ok)
        errno = error != 0 ? error : EIO;
    return ok && closed;
}

}  // namespace replay
