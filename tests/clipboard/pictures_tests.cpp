// The pictures other programs hand over: BMPs of the common kinds, and the
// one local picture file that a list of files from a file manager names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

#include "aids/desktoppicture.h"
#include "aids/dumpcodec.h"
#include "machine/palette.h"
#include "tests/support/support.h"

namespace {

using desktoppicture::kind;
using desktoppicture::result;
using testing_support::bytes;
using testing_support::tempdir;
using testing_support::writefile;
using testing_support::writergba;

// The buffer starts as zeros and gethostname is given one byte less than its size, so the name
// stays terminated even if it is cut short.
std::string hostname()
{
    char name[HOST_NAME_MAX + 1] = "";
    ::gethostname(name, sizeof name - 1);
    return name;
}

TEST(DesktopPicture, TheOneLocalFileAListOfFilesNames)
{
    // Comment lines are skipped and escapes decoded: a%20b%25.dat is "a b%.dat". The host may be
    // empty, localhost or this machine's own name. Another host, a second file, another scheme, an
    // unfinished escape, an encoded zero byte or an empty list gives no path.
    struct {
        std::string list;
        const char* path;  // nullptr: none
    } cases[] = {
        {"file:///home/me/cat.png\r\n", "/home/me/cat.png"},
        {"file:///home/me/cat.png", "/home/me/cat.png"},
        {"# copied\r\nfile:///tmp/a%20b%25.dat\r\n", "/tmp/a b%.dat"},
        {"file://localhost/tmp/x.png\n", "/tmp/x.png"},
        {"file://" + hostname() + "/tmp/x.png\n", "/tmp/x.png"},
        {"file://elsewhere.example/tmp/x.png\n", nullptr},
        {"file:///tmp/a.png\r\nfile:///tmp/b.png\r\n", nullptr},
        {"https://example.org/cat.png\r\n", nullptr},
        {"file:///tmp/bad%2", nullptr},
        {"file:///tmp/nul%00.png", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        std::string path;
        const bool found = desktoppicture::localfile(bytes(c.list), path);
        EXPECT_EQ(found, c.path != nullptr) << c.list;
        // The path is compared only when both sides have one; a null c.path must not reach the
        // string comparison, and the mismatch is already reported above.
        if (found && c.path) {
            EXPECT_EQ(path, c.path) << c.list;
        }
    }
}

// Decoding goes from the list to the path and on to the file's contents. A PNG's colours are
// mapped to the nearest of the 16, while a Tavrin picture keeps its colour numbers. A text file
// and a missing file both count as no picture, not as a broken one.
TEST(DesktopPicture, AFileCopiedInAFileManagerIsItsPicture)
{
    tempdir here;
    writergba("cat.png", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    writefile("cat.dat", dumpcodec::encode({1, 2, {14, 1}}));
    writefile("notes.txt", "no picture\n");
    struct {
        const char* file;
        result expected;
        std::vector<std::uint8_t> pixels;
    } cases[] = {
        {"cat.png", result::picture, {vga::nearest(255, 0, 0), vga::nearest(0, 0, 255)}},
        {"cat.dat", result::picture, {14, 1}},
        {"notes.txt", result::none, {}},
        {"gone.png", result::none, {}},
    };
    for (const auto& c : cases) {
        picture p;
        const std::string list = "file://" + here.path() + "/" + c.file + "\r\n";
        EXPECT_EQ(desktoppicture::decode(kind::files, bytes(list), p), c.expected) << c.file;
        if (c.expected == result::picture) {
            EXPECT_EQ(p.pixels, c.pixels) << c.file;
        }
    }
}

// A BMP of 3 × 2 pixels at bits (8, 24 or 32) a pixel, bottom-up unless
// topdown; 8-bit pictures index a table of the same colours.
std::vector<std::uint8_t> bmp(int bits, bool topdown, const std::vector<vga::rgb>& rows)
{
    const int w = 3, h = 2, table = bits == 8 ? 256 : 0;
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 4 bytes at 8 bits, and 12 at both 24
    // (9 rounded up) and 32. Pixels start at 54, or at 54 + 4 * 256 = 1078 behind a table.
    const std::size_t rowbytes = (std::size_t(w * bits / 8) + 3) / 4 * 4, offset = 54 + 4 * table;
    // Whatever is not set below stays zero, including the row padding and the compression field,
    // where zero means uncompressed.
    std::vector<std::uint8_t> b(offset + rowbytes * h, 0);
    // Writes the low n bytes of v, lowest first, as BMP fields are stored.
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int k = 0; k < n; k++)
            b[at + k] = std::uint8_t(v >> (8 * k));
    };
    b[0] = 'B', b[1] = 'M';
    put(2, std::uint32_t(b.size()), 4);
    put(10, std::uint32_t(offset), 4);
    put(14, 40, 4);
    put(18, w, 4);
    // A negative height marks rows stored from the top down; -2 is written as 0xFFFFFFFE.
    put(22, std::uint32_t(topdown ? -h : h), 4);
    put(26, 1, 2);
    put(28, std::uint32_t(bits), 2);
    put(46, std::uint32_t(table), 4);
    // Entries are stored blue, green, red, zero: {250, 10, 10} becomes 0xFA0A0A, written as the
    // bytes 10, 10, 250, 0.
    for (std::size_t i = 0; i < rows.size() && table; i++)
        put(54 + 4 * i, std::uint32_t(rows[i].b | rows[i].g << 8 | rows[i].r << 16), 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const std::size_t i = std::size_t(y * w + x);
            // Bottom-up files hold the last row first, so row 0 of the picture goes to stored row
            // 1.
            const int stored = topdown ? y : h - 1 - y;
            std::uint8_t* at = &b[offset + rowbytes * std::size_t(stored) + std::size_t(x * bits / 8)];
            if (bits == 8) {
                // Pixel i simply uses table entry i, which holds the colour the other depths write
                // directly.
                at[0] = std::uint8_t(i);
                continue;
            }
            at[0] = rows[i].b, at[1] = rows[i].g, at[2] = rows[i].r;
            if (bits == 32)
                at[3] = 255;
        }
    return b;
}

// All four files describe the same six colours, so one list of expected pixels serves them all,
// and a swapped channel, a flipped picture or misread padding shows up as a difference.
TEST(DesktopPicture, BmpsOfTheCommonKindsInTheNearestColours)
{
    const std::vector<vga::rgb> colours = {{250, 10, 10}, {10, 10, 160}, {0, 0, 0},
                                           {90, 250, 90}, {170, 170, 170}, {255, 255, 250}};
    std::vector<std::uint8_t> nearest;
    for (const vga::rgb& c : colours)
        nearest.push_back(vga::nearest(c.r, c.g, c.b));
    struct {
        const char* name;
        std::vector<std::uint8_t> file;
        std::vector<std::uint8_t> pixels;
    } cases[] = {
        {"8-bit", bmp(8, false, colours), nearest},
        {"24-bit", bmp(24, false, colours), nearest},
        {"24-bit top-down", bmp(24, true, colours), nearest},
        {"32-bit", bmp(32, false, colours), nearest},
    };
    for (const auto& c : cases) {
        picture p;
        ASSERT_EQ(desktoppicture::decode(kind::bmp, c.file, p), result::picture) << c.name;
        EXPECT_EQ(p.width, 3) << c.name;
        EXPECT_EQ(p.pixels, c.pixels) << c.name;
    }
    picture p;
    std::vector<std::uint8_t> cut = bmp(24, false, colours), empty = bmp(24, false, colours);
    // 40 bytes end inside the 54 bytes of headers. The file still starts with BM, and the result
    // must be broken rather than none.
    cut.resize(40);
    EXPECT_EQ(desktoppicture::decode(kind::bmp, cut, p), result::broken);
    // Bytes 18 to 21 hold the width.
    std::fill(empty.begin() + 18, empty.begin() + 22, 0);  // no column
    EXPECT_EQ(desktoppicture::decode(kind::bmp, empty, p), result::broken);
}

}  // namespace
