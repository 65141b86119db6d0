// The desktop clipboard in the runner: a Copy offered as exactly the
// selection, in the converter's PNG bytes; another program's picture pasted
// through the program's own Paste, each colour the nearest of the 16 and
// clipped at the canvas's edge; Tavrin's later Copy and anything that is no
// picture leaving Paste to the clipboard file.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "aids/dumpcodec.h"
#include "aids/pngfile.h"
#include "machine/palette.h"
#include "tests/clipboard/desktop.h"

namespace clipboardtest {
namespace {

using testing_support::exists;
using testing_support::readfile;
using testing_support::runreplay;
using testing_support::tempdir;
using testing_support::writefile;
using testing_support::writergba;

// The swatches lie eight to a row, 10 pixels apart: colour 4 is pressed at (50, 405), colour 14,
// in the second row, at (70, 415).
std::string colour(int c)
{
    return press(10 + 10 * (c % 8), 405 + 10 * (c / 8));
}

// Outlines in three colours and a line across them, unlike in every direction.
const std::string drawing = colour(4) + pick(tavrin::id::box) + drag(150, 100, 300, 250) + colour(1) +
                            drag(160, 110, 180, 140) + colour(2) + pick(tavrin::id::line) + drag(200, 120, 290, 240);

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string text(const std::string& name)
{
    std::ifstream in(name);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Screen coordinates with both corners included and the upper left one first, as cut expects: 155
// to 191 is 191 - 155 + 1 = 37 columns.
struct rect {
    const char* name;
    int x1, y1, x2, y2;
};

// Each replay leaves two views of the same pixels, the offered PNG and a shot of the screen. The
// shot, cut to the selection, serves as the expected picture.
TEST(DesktopClipboard, CopyOffersExactlyTheSelectionAsTheConvertersPng)
{
    constexpr rect selections[] = {
        {"one pixel", 150, 100, 150, 100},
        {"37 × 21", 155, 105, 191, 125},
        {"the whole canvas", 101, 51, 634, 449},  // as far as Select reaches
    };
    for (const rect& r : selections) {
        SCOPED_TRACE(r.name);
        // A new directory for each selection, so that an offered.png from the round before cannot
        // pass for this one's.
        tempdir here;
        ASSERT_EQ(runreplay(tune + drawing + selecting(r.x1, r.y1, r.x2, r.y2) + pick(tavrin::id::copy) +
                            "clipboard-out offered.png\nshot screen.png\n"),
                  0);
        picture offered;
        std::string detail;
        pngfile::loss lost;
        ASSERT_EQ(pngfile::read("offered.png", offered, detail, lost), pngfile::outcome::read) << detail;
        const picture selected = cut("screen.png", r.x1, r.y1, r.x2, r.y2);
        EXPECT_EQ(offered.width, selected.width);
        EXPECT_EQ(offered.height, selected.height);
        EXPECT_EQ(offered.pixels, selected.pixels);
        // Equal pixels can still be stored in different PNG bytes, so the selection is encoded
        // here as well and the two files are compared whole.
        std::vector<std::uint8_t> converted;
        ASSERT_TRUE(pngfile::encode(selected, converted));
        EXPECT_EQ(readfile("offered.png"), converted);
    }
}

// 30 × 20 pixels of colours off the palette, a transparent column among them.
std::vector<std::uint8_t> offpalette(int w, int h)
{
    // At 30 × 20 no channel leaves 0-255: red ends at 29 * 8 + 5 = 237, green at 19 * 12 = 228,
    // blue at 200 - 29 * 5 = 55. From 33 columns or 23 rows on, the casts would wrap.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // The clear column keeps its red, green and blue values, so a paste that ignored alpha
            // would map them like any other pixel.
            const bool clear = x == 3;
            rgba.insert(rgba.end(), {std::uint8_t(x * 8 + 5), std::uint8_t(y * 12), std::uint8_t(200 - x * 5),
                                     std::uint8_t(clear ? 0 : 255)});
        }
    return rgba;
}

// The expected colour number of one pixel. Full transparency becomes 15, whatever the colour
// beneath; any other alpha is ignored, which is enough for a picture holding only 0 and 255.
std::uint8_t nearestof(const std::vector<std::uint8_t>& rgba, int w, int x, int y)
{
    const std::uint8_t* px = &rgba[4 * (std::size_t(y) * std::size_t(w) + std::size_t(x))];
    return px[3] == 0 ? 15 : vga::nearest(px[0], px[1], px[2]);
}

TEST(DesktopClipboard, PasteDrawsAnotherProgramsPictureInTheNearestColoursClippedAtTheEdge)
{
    tempdir here;
    constexpr int w = 30, h = 20;
    const std::vector<std::uint8_t> rgba = offpalette(w, h);
    writergba("theirs.png", w, h, rgba);
    writefile("note.txt", "some text\n");
    // Pasted at (620, 440), where only 16 × 11 of it shows; then the other
    // program puts text there, and Paste at (120, 60) draws the picture again
    // from the clipboard file.
    ASSERT_EQ(runreplay(tune + "shot before.png\nclipboard-in theirs.png\n" + selecting(620, 440, 630, 445) +
                        pick(tavrin::id::paste) + "shot edge.png\nclipboard-in note.txt\n" +
                        selecting(120, 60, 125, 65) + pick(tavrin::id::paste) + "shot again.png\n"),
              0);
    // The expectation is worked out pixel by pixel from the RGBA source, so it does not depend on
    // the PNG reader under test.
    picture mapped{w, h, {}};
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            mapped.pixels.push_back(nearestof(rgba, w, x, y));
    // The clipboard file holds the full 30 × 20 picture although the first Paste could show only
    // part of it; the clipping applies to the canvas alone.
    EXPECT_EQ(readfile("ccp.dat"), dumpcodec::encode(mapped));
    // The selection here was 6 × 6 pixels, yet all 30 × 20 must appear: it sets the upper left
    // corner of the paste, not its size.
    EXPECT_EQ(cut("again.png", 120, 60, 120 + w - 1, 60 + h - 1).pixels, mapped.pixels);

    const picture before = cut("before.png", 0, 0, 639, 479), edge = cut("edge.png", 0, 0, 639, 479);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            // The canvas ends at column 635 and row 450, which leaves 635 - 620 + 1 = 16 columns
            // and 450 - 440 + 1 = 11 rows.
            const bool drawn = x >= 620 && x <= 635 && y >= 440 && y <= 450;
            const bool button = x <= 95 && y >= 130 && y <= 170;  // Select and Paste sink and rise again
            if (drawn) {
                EXPECT_EQ(edge.at(x, y), mapped.at(x - 620, y - 440)) << x << ", " << y;
            } else if (!button) {
                // Everything outside the clipped picture must be as it was, so a paste running
                // over the edge or a selection frame left behind fails here.
                EXPECT_EQ(edge.at(x, y), before.at(x, y)) << x << ", " << y;
            }
        }
}

// The other picture arrives first and Tavrin's Copy after it, so the order of the two decides what
// Paste draws. The early clipboard-out runs before the Copy, when there is nothing to offer, and
// must not make the replay fail.
TEST(DesktopClipboard, TavrinsLaterCopyComesBeforeTheOtherProgramsPicture)
{
    tempdir here;
    writergba("theirs.png", 4, 4, std::vector<std::uint8_t>(64, 0));  // black
    ASSERT_EQ(runreplay(tune + "clipboard-in theirs.png\nclipboard-out none.png\n" + drawing +
                        selecting(155, 105, 191, 125) + pick(tavrin::id::copy) + selecting(400, 300, 410, 310) +
                        pick(tavrin::id::paste) + "clipboard-out ours.png\nshot screen.png\n",
                        "2> said.txt"),
              0);
    EXPECT_FALSE(exists("none.png"));
    EXPECT_NE(text("said.txt").find("clipboard-out: Tavrin offers nothing on the desktop clipboard; 'none.png' is not written"),
              std::string::npos);
    // The copy is 37 × 21, so pasted at (400, 300) it reaches (436, 320), beyond the small
    // selection that placed it.
    EXPECT_EQ(cut("screen.png", 400, 300, 436, 320).pixels, cut("screen.png", 155, 105, 191, 125).pixels);
    picture ours;
    std::string detail;
    pngfile::loss lost;
    ASSERT_EQ(pngfile::read("ours.png", ours, detail, lost), pngfile::outcome::read) << detail;
    EXPECT_EQ(ours.pixels, cut("screen.png", 155, 105, 191, 125).pixels);
}

// A PNG of one row, w pixels long, in libpng's own bytes.
void writerow(const std::string& name, int w)
{
    writergba(name, w, 1, std::vector<std::uint8_t>(std::size_t(4 * w), 0));
}

// Tavrin's own Copy is made before the unusable data arrives, so the clipboard file holds a known
// 37 × 21 picture, and Paste must draw that one.
TEST(DesktopClipboard, WhatIsNoPictureLeavesPasteToTheClipboardFile)
{
    // Every make leaves its data in a file called theirs in the current directory, which the
    // script then hands to the clipboard.
    struct {
        const char* name;
        void (*make)();
        const char* said;  // what the user is told, once; nullptr for nothing
    } cases[] = {
        {"text", [] { writefile("theirs", "a line of text\n"); }, nullptr},
        {"a broken PNG", [] {
             writerow("whole.png", 40);
             auto bytes = readfile("whole.png");
             // Half the file still begins with the PNG signature, so it is recognised as a picture
             // and fails only while being read, unlike the plain text above.
             bytes.resize(bytes.size() / 2);
             writefile("theirs", bytes);
         }, "tavrin: the picture on the desktop clipboard cannot be used\n"},
        {"a PNG wider than 4096 pixels", [] {
             writerow("theirs", 4097);
         }, "tavrin: the picture on the desktop clipboard cannot be used\n"},
        {"more than 16 MB", [] {
             writerow("theirs", 8);
             auto bytes = readfile("theirs");
             // Zeros after a complete small PNG bring the file to 16,777,217 bytes, one more than
             // 16 MB, so its size is the only reason to refuse it.
             bytes.resize((16u << 20) + 1, 0);
             writefile("theirs", bytes);
         }, "tavrin: the picture on the desktop clipboard cannot be used\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory has to exist before make runs, since make writes into it.
        tempdir here;
        c.make();
        const std::string paste = pick(tavrin::id::paste);
        // Paste is pressed twice to show that the message is not repeated.
        ASSERT_EQ(runreplay(tune + drawing + selecting(155, 105, 191, 125) + pick(tavrin::id::copy) +
                                "clipboard-in theirs\n" + selecting(400, 300, 410, 310) + paste + paste +
                                "shot screen.png\n",
                            "2> said.txt"),
                  0);
        EXPECT_EQ(cut("screen.png", 400, 300, 436, 320).pixels, cut("screen.png", 155, 105, 191, 125).pixels);
        // The whole of the error output is compared, so a second copy of the message, or any other
        // line, fails the case.
        EXPECT_EQ(text("said.txt"), c.said ? c.said : "");
    }
}

}  // namespace
}  // namespace clipboardtest
