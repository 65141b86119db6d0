// PNG pictures read as the converter and Open of a .png read them: a
// whole-canvas picture as the 4-bit palette PNG the program writes and as
// an RGB PNG; the limit is a plain libpng read of the palette PNG's indices
// into rows of bytes.
#include "bench/png.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "aids/pngfile.h"
#include "machine/palette.h"

namespace bench {
namespace {

constexpr int cols = 536, rows = 401;

picture canvaspicture()
{
    picture p{.width = cols, .height = rows, .pixels = std::vector<std::uint8_t>(std::size_t(cols) * rows)};
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < cols; x++)
            p.at(x, y) = std::uint8_t((x + y) & 15);
    return p;
}

[[noreturn]] void cannotwrite(const std::string& name)
{
    std::fprintf(stderr, "tavrin-bench: cannot write %s\n", name.c_str());
    std::exit(1);
}

// The picture as the program's palette PNG and as an RGB PNG, made once in
// the working directory (the memory directory).
const std::string& palettefile()
{
    static const std::string name = [] {
        const std::string n = (memorydir() / "palette.png").string();
        std::vector<std::uint8_t> bytes;
        std::FILE* f = std::fopen(n.c_str(), "wb");
        if (!pngfile::encode(canvaspicture(), bytes) || !f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
            std::fclose(f) != 0)
            cannotwrite(n);
        return n;
    }();
    return name;
}

const std::string& rgbfile()
{
    static const std::string name = [] {
        const std::string n = (memorydir() / "rgb.png").string();
        const picture p = canvaspicture();
        std::vector<std::uint8_t> rgb;
        for (std::uint8_t c : p.pixels)
            rgb.insert(rgb.end(), {vga::palette[c].r, vga::palette[c].g, vga::palette[c].b});
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = cols;
        image.height = rows;
        image.format = PNG_FORMAT_RGB;
        if (!png_image_write_to_file(&image, n.c_str(), 0, rgb.data(), 0, nullptr))
            cannotwrite(n);
        return n;
    }();
    return name;
}

void ours(benchmark::State& state, const std::string& name)
{
    picture p;
    std::string detail;
    pngfile::loss lost;
    for (auto _ : state)
        if (pngfile::read(name.c_str(), p, detail, lost) != pngfile::outcome::read) {
            state.SkipWithError(detail.c_str());
            break;
        }
    benchmark::DoNotOptimize(p.pixels.data());
}

// The plain read: the indices one a byte, row by row.
void limit(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels(std::size_t(cols) * rows);
    std::vector<png_bytep> lines(rows);
    for (int y = 0; y < rows; y++)
        lines[y] = pixels.data() + std::size_t(y) * cols;
    for (auto _ : state) {
        std::FILE* f = std::fopen(palettefile().c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_read_info(png, info);
        png_set_packing(png);
        png_read_update_info(png, info);
        png_read_image(png, lines.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
    }
    benchmark::DoNotOptimize(pixels.data());
}

}  // namespace

void registerpng()
{
    auto add = [](const char* name, auto&& body) {
        benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMicrosecond)->UseRealTime();
    };
    add("png_palette/ours", [](benchmark::State& s) { ours(s, palettefile()); });
    add("png_palette/limit", limit);
    add("png_rgb/ours", [](benchmark::State& s) { ours(s, rgbfile()); });
    add("png_rgb/limit", limit);
}

std::vector<tablerow> pngrows()
{
    return {{"png_palette", 1, double(cols) * rows, 1.2}, {"png_rgb", 1, double(cols) * rows}};
}

}  // namespace bench
