// PNG pictures through libpng: written as 4-bit indexed images whose palette
// is the 16 colours (colour n stays index n); read from any kind of PNG and
// brought to the nearest of the 16 colours.
#include <png.h>

#include <algorithm>
#include <cstdio>

#include "convert/fileio.h"
#include "convert/picture.h"

namespace convert {

namespace {

std::uint8_t nearest(int r, int g, int b)
{
    int best = 0;
    long bestdistance = -1;
    for (int c = 0; c < 16; c++) {
        long dr = r - palette[c][0], dg = g - palette[c][1], db = b - palette[c][2];
        long distance = dr * dr + dg * dg + db * db;
        if (bestdistance < 0 || distance < bestdistance) {
            best = c;
            bestdistance = distance;
        }
    }
    return std::uint8_t(best);
}

}  // namespace

std::string readpng(const std::string& name, picture& p)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, name.c_str()))
        return name + " is not a PNG picture that can be read (" + image.message + ")";
    if (image.width > unsigned(canvaswidth) || image.height > unsigned(canvasheight)) {
        std::string size = std::to_string(image.width) + " × " + std::to_string(image.height);
        png_image_free(&image);
        return name + " is " + size + " pixels, larger than the 536 × 401 canvas; it was not converted";
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    png_color white = {255, 255, 255};
    image.flags = 0;
    if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr))
        return name + " could not be read to its end (" + image.message + ")";
    p.width = int(image.width);
    p.height = int(image.height);
    p.pixels.resize(std::size_t(p.width) * std::size_t(p.height));
    for (std::size_t k = 0; k < p.pixels.size(); k++)
        p.pixels[k] = nearest(rgb[3 * k], rgb[3 * k + 1], rgb[3 * k + 2]);
    return "";
}

// The rows as 4-bit palette indices, packed two to a byte in row (which
// holds one row); false when libpng gives up.
static bool encode(std::FILE* f, const picture& p, std::vector<std::uint8_t>& row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int c = 0; c < 16; c++)
        colours[c] = {palette[c][0], palette[c][1], palette[c][2]};
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < p.height; y++) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < p.width; x++) {
            std::uint8_t c = p.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)];
            row[std::size_t(x) / 2] |= std::uint8_t(x % 2 ? c : c << 4);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string writepng(const std::string& name, const picture& p)
{
    std::vector<std::uint8_t> row(std::size_t(p.width + 1) / 2);
    return writeout(name, [&](std::FILE* f) { return encode(f, p, row); });
}

}  // namespace convert
