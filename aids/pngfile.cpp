// PNG pictures through libpng. Reading sets libpng's limits to the largest
// picture taken and to a few megabytes per chunk and allocation, so no file
// can make it allocate more;
// a picture with transparency is laid on white, as on the canvas. libpng
// reports errors by longjmp, so nothing with a destructor is made between
// a setjmp and the end of its function.
#include "aids/pngfile.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>

#include "machine/palette.h"

namespace pngfile {

namespace {

constexpr png_alloc_size_t chunklimit = 8'000'000;  // the largest chunk held in memory (libpng's own safe limit)
constexpr png_uint_32 chunkcount = 128;             // the most ancillary chunks kept
constexpr png_fixed_point srgbgamma = 45455;        // the gamma of sRGB, 1/2.2, in libpng's fixed point

// What libpng said when it gave up; its warnings are not for the user.
struct errors {
    char message[200] = "";
};

void fail(png_structp png, png_const_charp text)
{
    auto* e = static_cast<errors*>(png_get_error_ptr(png));
    std::snprintf(e->message, sizeof e->message, "%s", text);
    png_longjmp(png, 1);
}

void ignore(png_structp, png_const_charp) {}

// libpng's own allocations, none above the chunk limit: some versions take
// a chunk longer than the limit as a benign error and allocate it anyway.
png_voidp allocate(png_structp, png_alloc_size_t size)
{
    return size <= chunklimit ? std::malloc(size) : nullptr;
}

void release(png_structp, png_voidp block)
{
    std::free(block);
}

// Decodes to 8-bit RGB rows in rgb, transparency composed over white.
bool decode(std::FILE* f, bounds largest, std::vector<std::uint8_t>& rgb, std::vector<png_bytep>& rows, errors& e)
{
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &e, fail, ignore, nullptr, allocate, release);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(e.message, sizeof e.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, png_uint_32(largest.width), png_uint_32(largest.height));
    png_set_chunk_malloc_max(png, chunklimit);
    png_set_chunk_cache_max(png, chunkcount);
    png_init_io(png, f);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_fixed_point filegamma = srgbgamma;  // a file that says nothing is taken as sRGB
    png_get_gAMA_fixed(png, info, &filegamma);
    png_set_gamma_fixed(png, PNG_DEFAULT_sRGB, filegamma);
    png_color_16 white{0, 0xFF, 0xFF, 0xFF, 0xFF};
    png_set_background(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 3)
        png_error(png, "unexpected pixel layout");
    rgb.resize(std::size_t(width) * height * 3);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; y++)
        rows[y] = rgb.data() + std::size_t(y) * width * 3;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void appendto(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void flushnothing(png_structp) {}

// The rows as palette indices, bits (4 or 8) to a pixel, the left one of
// two 4-bit pixels high, one row at a time in row.
bool pack(const picture& p, int bits, std::vector<std::uint8_t>& out, std::vector<std::uint8_t>& row, errors& e)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e, fail, ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendto, flushnothing);
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), bits, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int c = 0; c < 16; c++)
        colours[c] = {vga::palette[c].r, vga::palette[c].g, vga::palette[c].b};
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < p.height; y++) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < p.width; x++) {
            std::uint8_t c = p.at(x, y) & 15;
            if (bits == 8)
                row[std::size_t(x)] = c;
            else
                row[std::size_t(x) / 2] |= std::uint8_t(x % 2 ? c : c << 4);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

outcome read(std::FILE* f, picture& p, std::string& detail, bounds largest)
{
    std::uint8_t head[headersize];
    std::size_t n = std::fread(head, 1, sizeof head, f);
    std::rewind(f);
    std::uint32_t width = 0, height = 0;
    if (outcome first = header(head, n, width, height, detail, largest); first != outcome::read)
        return first;
    std::vector<std::uint8_t> rgb;
    std::vector<png_bytep> rows;
    errors e;
    if (!decode(f, largest, rgb, rows, e)) {
        detail = e.message;
        return outcome::notpng;
    }
    p.width = int(width);
    p.height = int(height);
    p.pixels.resize(std::size_t(width) * height);
    for (std::size_t k = 0; k < p.pixels.size(); k++)
        p.pixels[k] = vga::nearest(rgb[3 * k], rgb[3 * k + 1], rgb[3 * k + 2]);
    return outcome::read;
}

bool encode(const picture& p, std::vector<std::uint8_t>& out, int bits)
{
    if (p.width <= 0 || p.height <= 0 || p.pixels.size() != std::size_t(p.width) * std::size_t(p.height) ||
        (bits != 4 && bits != 8))
        return false;
    out.clear();
    std::vector<std::uint8_t> row(bits == 8 ? std::size_t(p.width) : std::size_t(p.width + 1) / 2);
    errors e;
    return pack(p, bits, out, row, e);
}

}  // namespace pngfile
