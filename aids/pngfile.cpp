// PNG pictures through libpng. Reading sets libpng's limits to the size
// the header gave and to a few megabytes per chunk and allocation, so no
// file can make it allocate more, and reads row by row into the fitting
// (aids/pngfit.h), feeding libpng's progressive reader no more of the file
// than the rows take. libpng reports errors by longjmp, so nothing with a
// destructor is made between a setjmp and the end of its function.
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
constexpr std::size_t blocksize = 8192;             // fed to the reader at a time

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

// The chunks passed over unread: text, profiles and what only describes
// the picture; unknown chunks are passed over too. A zTXt or iTXt chunk is
// never inflated, nor a profile.
constexpr png_byte ignored[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0bKGD\0cHRM\0hIST\0pCAL\0pHYs\0sBIT\0sCAL\0oFFs\0tIME";

// What the progressive reader's callbacks share with the loop that feeds it.
struct progress {
    const layout* l;
    fitting* fit;
    std::uint32_t rowsleft;  // rows of every pass still to come
};

// The header read: every pixel as 8-bit RGBA, laid out as the header said.
void started(png_structp png, png_infop info)
{
    auto* p = static_cast<progress*>(png_get_progressive_ptr(png));
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_fixed_point filegamma = srgbgamma;  // a file that says nothing is taken as sRGB
    png_get_gAMA_fixed(png, info, &filegamma);
    png_set_gamma_fixed(png, PNG_DEFAULT_sRGB, filegamma);
    png_read_update_info(png, info);
    if (png_get_image_width(png, info) != p->l->width || png_get_image_height(png, info) != p->l->height ||
        png_get_rowbytes(png, info) != std::size_t(p->l->width) * 4)
        png_error(png, "unexpected pixel layout");
}

// A row of a pass, its pixels as the pass spaces them.
void rowread(png_structp png, png_bytep row, png_uint_32 number, int passnumber)
{
    auto* p = static_cast<progress*>(png_get_progressive_ptr(png));
    const adam7::pass& pass = p->l->interlaced ? adam7::seven[std::size_t(passnumber)] : adam7::whole[0];
    if (row && p->rowsleft > 0) {
        p->fit->take(pass.ystart + number * pass.ystep, row, pass.columns(p->l->width), pass.xstart, pass.xstep);
        p->rowsleft--;
    }
}

std::uint32_t rowsof(const layout& l)
{
    std::uint32_t rows = 0;
    for (const adam7::pass& p : adam7::passes(l.interlaced))
        if (p.columns(l.width) > 0)
            rows += p.rows(l.height);
    return rows;
}

// Decodes into the fitting, as 8-bit RGBA rows, each pass of an interlaced
// picture as it comes, through libpng's progressive reader fed a block at a
// time: once the last row has come, nothing more is fed, so a data stream
// that runs on past the rows costs nothing. The caller makes block and fit,
// so that nothing with a destructor lives in this frame when libpng jumps.
bool decode(std::FILE* f, const layout& l, fitting& fit, std::vector<png_byte>& block, errors& e)
{
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &e, fail, ignore, nullptr, allocate, release);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(e.message, sizeof e.message, "out of memory");
        return false;
    }
    progress p{&l, &fit, rowsof(l)};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, l.width, l.height);
    png_set_chunk_malloc_max(png, chunklimit);
    png_set_chunk_cache_max(png, chunkcount);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, ignored, int(sizeof ignored / 5));
    png_set_progressive_read_fn(png, &p, started, rowread, nullptr);
    block.resize(blocksize);
    for (std::size_t n; p.rowsleft > 0 && (n = std::fread(block.data(), 1, block.size(), f)) > 0;)
        png_process_data(png, info, block.data(), n);
    png_destroy_read_struct(&png, &info, nullptr);
    if (p.rowsleft > 0)
        std::snprintf(e.message, sizeof e.message, "its picture data is cut short");
    return p.rowsleft == 0;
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

outcome read(std::FILE* f, picture& p, std::string& detail, loss& lost, sizing s, bounds largest)
{
    std::uint8_t head[headersize];
    std::size_t n = std::fread(head, 1, sizeof head, f);
    std::rewind(f);
    layout l;
    if (outcome first = header(head, n, l, s, detail, largest); first != outcome::read)
        return first;
    fitting fit(l.width, l.height, largest);
    std::vector<png_byte> block;
    errors e;
    if (!decode(f, l, fit, block, e)) {
        detail = e.message;
        return outcome::notpng;
    }
    fit.finish(p, lost);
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
