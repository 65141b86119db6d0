// The pixel-dump readers under arbitrary files: a picture opened, the
// clipboard pasted anywhere, a save-under brought back. Whatever the file
// holds, a picture reader draws only inside the canvas, right of and below
// its origin, and leaves the viewport the whole screen; a file that is no
// picture Open tells in its message box, drawing nothing; the save-under
// draws only inside its rectangle, and exactly what was there when its own
// file could not be written. Each draws just what a plain reading of the
// format draws.
#include <algorithm>

#include "imagefile/pixeldump.h"
#include "tests/support/filefaults.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/fuzz/checks.h"
#include "tests/fuzz/harness.h"

namespace fuzz {

namespace {

constexpr int canvasx1 = 100, canvasy1 = 50, canvasx2 = 635, canvasy2 = 450;

screenimage expected;

// What both picture readers promise, drawing the file with its first pixel
// at (x1, y1): the format's reading of it, and nothing else.
void checkpicture(const std::uint8_t* file, std::size_t size, int x1, int y1)
{
    require(viewportis(0, 0, vga::width - 1, vga::height - 1), "the viewport is not the whole screen again");
    require(patternoutside(std::max(x1, canvasx1), std::max(y1, canvasy1), canvasx2, canvasy2),
            "a picture reader drew outside the canvas, or left of or above its origin");
    require(replay::now() == 0, "a picture reader waited for the user");
    copypattern(expected);
    drawpicture(file, size, x1, y1, {canvasx1, canvasy1, canvasx2, canvasy2}, expected);
    require(screenis(expected), "a picture reader drew otherwise than the format says");
}

// An origin anywhere from well left of and above the screen to well past it.
int origin(reader& in)
{
    return in.word() % 1100 - 250;
}

}  // namespace

int loadimage(const std::uint8_t* data, std::size_t size)
{
    paintpattern();
    const bool picture = picturesize(data, size);
    replay::begin(picture ? "" : "wait 100\nmove 170 150\ndown\nwait 10\nup\n");  // OK in the message box
    writeinput("picture.dat", data, size);
    tavrin::loadimage(canvasx1, canvasy1, "picture.dat");
    if (picture) {
        checkpicture(data, size, canvasx1, canvasy1);
        return 0;
    }
    require(replay::now() >= 100, "a file that is no picture was not told");
    require(viewportis(0, 0, vga::width - 1, vga::height - 1), "the viewport is not the whole screen again");
    copypattern(expected);
    require(screenis(expected), "a file that is no picture changed the screen");
    return 0;
}

int paste(const std::uint8_t* data, std::size_t size)
{
    reader in(data, size);
    int x1 = origin(in), y1 = origin(in);
    paintpattern();
    replay::begin("");
    writeinput("ccp.dat", in.rest(), in.left());
    const std::uint8_t* file = in.rest();
    std::size_t filesize = in.left();
    tavrin::backtotal(x1, y1, in.word(), in.word(), 1);
    checkpicture(file, filesize, x1, y1);
    return 0;
}

// The first byte says how the rectangle was saved: 0 never (a file from
// elsewhere), 1 saved and then its file replaced, 2 and 3 saved while the
// file could not be opened or written. Four numbers give the rectangle: its
// corner on the screen or a little past its edges, its size up to a little
// more than the largest pop-up's, or a little less than nothing.
int saveunder(const std::uint8_t* data, std::size_t size)
{
    reader in(data, size);
    int how = in.byte() % 4;
    int x1 = in.word() % 680 - 20, y1 = in.word() % 520 - 20;
    int x2 = x1 + in.word() % 280 - 16, y2 = y1 + in.word() % 280 - 16;
    paintpattern();
    tavrin::back(1, 1, 0, 0, 0);  // forget any rectangle an earlier run saved
    if (how == 2)
        filefaults::failnext(filefaults::open);
    if (how == 3)
        filefaults::failnext(filefaults::write);
    if (how != 0)
        tavrin::back(x1, y1, x2, y2, 0);
    filefaults::clear();
    copypattern(expected);  // and the pop-up drawn over the rectangle
    for (int y = std::max(y1, 0); y <= std::min(y2, vga::height - 1); y++)
        for (int x = std::max(x1, 0); x <= std::min(x2, vga::width - 1); x++)
            vga::screen[y][x] = expected[y][x] = std::uint8_t(15 - pattern(x, y));
    writeinput("ta~temp.dat", in.rest(), in.left());
    tavrin::back(x1, y1, x2, y2, 1);

    require(viewportis(0, 0, vga::width - 1, vga::height - 1), "the save-under moved the viewport");
    require(patternoutside(x1, y1, x2, y2), "the save-under drew outside its rectangle");
    bool onscreen = x1 >= 0 && y1 >= 0 && x2 < vga::width && y2 < vga::height;
    if (how >= 2 && onscreen)
        require(patternoutside(0, 0, -1, -1), "a save-under whose file failed did not bring the screen back");
    if (how <= 1) {
        static screenimage before;  // what the rectangle held when it was saved
        copypattern(before);
        drawsaveunder(in.rest(), in.left(), x1, y1, x2, y2, how == 1 ? &before : nullptr, expected);
        require(screenis(expected), "a save-under drew otherwise than its file and the saved rectangle say");
    }
    return 0;
}

}  // namespace fuzz
