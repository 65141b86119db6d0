// The harnesses' common ground: a scratch directory, the machine made ready,
// the screen pattern and the tests against it.
#include "tests/fuzz/checks.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/fuzz/harness.h"

namespace fuzz {

namespace {

// Empty until scratch() fills it. The exit handler is registered after this string is constructed,
// so it runs before the string is destroyed.
std::string scratchdir;

// The pattern over the whole screen, made once: filling and comparing are
// then copies, which keeps a run of a harness cheap.
struct patternscreen {
    std::uint8_t pixels[vga::height][vga::width];
    patternscreen()
    {
        for (int y = 0; y < vga::height; y++)
            for (int x = 0; x < vga::width; x++)
                pixels[y][x] = std::uint8_t(pattern(x, y));
    }
};
const patternscreen& patterned()
{
    static const patternscreen made;
    return made;
}

void removescratch()
{
    // The overload with an error code reports failure without throwing; an exception leaving an
    // exit handler would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(scratchdir, ignored);
}

}  // namespace

void scratch()
{
    std::string parent = std::filesystem::temp_directory_path().string();
    if (const char* dir = std::getenv("TAVRIN_FUZZ_SCRATCH"))
        parent = dir;
    else if (std::filesystem::is_directory("/dev/shm"))  // the memory file system, where writing costs least
        parent = "/dev/shm";
    // mkdtemp overwrites the six X's in place, so this string then holds the real name. A relative
    // parent stays relative, so enter() must start from the directory scratch() ran in.
    std::string made = parent + "/tavrin-fuzz-XXXXXX";
    if (!mkdtemp(made.data())) {
        std::perror("fuzz: no scratch directory");
        std::exit(2);
    }
    scratchdir = made;
    std::atexit(removescratch);
}

void enter()
{
    if (::chdir(scratchdir.c_str()) != 0)
        failed("cannot enter the scratch directory");
}

void leave(const std::string& dir)
{
    if (::chdir(dir.c_str()) != 0)
        failed("cannot go back from the scratch directory");
}

void prepare()
{
    int driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    replay::begin("");
}

void failed(const char* what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    // abort runs no exit handlers, so the scratch directory stays behind with the failing input
    // file.
    std::abort();
}

int pattern(int x, int y)
{
    // For (7, 4) the sum is 49 + 12 + 1 * 1 = 62, and 62 & 15 gives colour 14.
    return (x * 7 + y * 3 + (x / 5) * (y / 3)) & 15;
}

void paintpattern()
{
    setviewport(0, 0, vga::width - 1, vga::height - 1, 1);
    std::memcpy(vga::screen, patterned().pixels, sizeof vga::screen);
}

void copypattern(screenimage& screen)
{
    std::memcpy(screen, patterned().pixels, sizeof screen);
}

bool screenis(const screenimage& screen)
{
    return std::memcmp(vga::screen, screen, sizeof vga::screen) == 0;
}

bool patternoutside(int x1, int y1, int x2, int y2)
{
    const auto& want = patterned().pixels;
    // Clamping keeps both memcmp lengths below from going negative; y needs none, as the loop
    // visits only rows on the screen.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, vga::width - 1);
    for (int y = 0; y < vga::height; y++) {
        const std::uint8_t* row = vga::screen[y];
        // An empty rectangle such as (0, 0, -1, -1) sends each row here, so the whole screen is
        // compared.
        if (y < y1 || y > y2 || x1 > x2) {
            if (std::memcmp(row, want[y], vga::width) != 0)
                return false;
            continue;
        }
        // With x1 = 100 and x2 = 635 this compares columns 0 to 99, then 636 to the right edge.
        if (std::memcmp(row, want[y], std::size_t(x1)) != 0 ||
            std::memcmp(row + x2 + 1, want[y] + x2 + 1, std::size_t(vga::width - 1 - x2)) != 0)
            return false;
    }
    return true;
}

bool viewportis(int x1, int y1, int x2, int y2)
{
    const vga::clipping& c = vga::clip;
    return c.left == x1 && c.top == y1 && c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2;
}

void writeinput(const char* name, const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(name, "wb");
    bool ok = f && (size == 0 || std::fwrite(data, 1, size, f) == size);
    // fclose flushes buffered bytes and can fail too, so its result counts; testing f first keeps
    // a null pointer from it.
    if (!f || std::fclose(f) != 0 || !ok)
        failed("cannot write the input file");
}

int reader::byte()
{
    if (size == 0)
        return 0;
    size--;
    return *data++;
}

}  // namespace fuzz
