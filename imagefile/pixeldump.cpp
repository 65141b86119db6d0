// Pixel-dump files: pictures, the clipboard and the save-under of pop-ups.
// A pixel of colour c is the byte c + 28; a rectangle goes column by column,
// top to bottom; pictures and the clipboard start with the header
// x2 - x1 CR LF y2 - y1 CR LF. Pixels stream between the screen and the file.
#include "imagefile/pixeldump.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "core/geometry.h"
#include "core/ownfiles.h"
#include "editor/dialogs.h"
#include "mouse/mouse.h"
#include "machine/dosfile.h"
#include "machine/graphics.h"

namespace tavrin {

namespace {

// Where a dump is drawn, in viewport coordinates: its first pixel at (left,
// top), cols × rows positions, of which only those inside the clip rectangle
// can show.
struct placement {
    int left, top, cols, rows;
    int clipx1, clipy1, clipx2, clipy2;

    long count() const { return cols > 0 && rows > 0 ? long(cols) * rows : 0; }
};

int colourof(int byte)  // bytes count as signed 8-bit values
{
    return int(std::int8_t(byte)) - 28;
}

// The rectangle with or without header, pixels column by column.
void writedump(dosfile& f, int x1, int y1, int x2, int y2, bool header)
{
    if (header) {
        f.putnumber(std::int16_t(x2 - x1));
        f.newline();
        f.putnumber(std::int16_t(y2 - y1));
        f.newline();
    }
    for (int a = x1; a <= x2; a++)
        for (int b = y1; b <= y2; b++)
            f.put(getpixel(a, b) + 28);
}

// Draws the pixel bytes of f, the first of them already read, until the file
// ends or every position is drawn; returns how many positions were drawn and
// leaves the colour of the last byte drawn in last.
long drawbytes(dosfile& f, int first, const placement& p, int& last)
{
    const long count = p.count();
    if (count == 0 || first < 0)
        return 0;
    const int left = p.left, top = p.top, rows = p.rows;
    int a = 0, b = 0, colour = 0;
    auto draw = [&](int byte) {
        colour = colourof(byte);
        putpixel(left + a, top + b, colour);
        if (++b == rows) {
            b = 0;
            a++;
        }
    };
    draw(first);
    const long k = 1 + f.getmany(count - 1, draw);
    last = colour;
    return k;
}

// Positions k onwards in colour c, only where they can show.
void fillrest(long k, const placement& p, int c)
{
    int a = int(k / p.rows), b = int(k % p.rows);
    auto column = [&](int vx, int from) {
        if (vx < p.clipx1 || vx > p.clipx2)
            return;
        int y1 = std::max(p.top + from, p.clipy1);
        int y2 = std::min(p.top + p.rows - 1, p.clipy2);
        for (int vy = y1; vy <= y2; vy++)
            putpixel(vx, vy, c);
    };
    column(p.left + a, b);
    int x1 = std::max(p.left + a + 1, p.clipx1);
    int x2 = std::min(p.left + p.cols - 1, p.clipx2);
    for (int vx = x1; vx <= x2; vx++)
        column(vx, 0);
}

// A file with header at screen position (x1, y1), in the canvas viewport;
// false, with nothing drawn, when the header is not the size of a picture
// (two numbers, neither negative). A file that ends early repeats its last
// pixel over the rest of the rectangle.
bool drawpicture(dosfile& f, int x1, int y1)
{
    std::int16_t width, height;
    if (!f.getnumber(width) || !f.getnumber(height) || width < 0 || height < 0)
        return false;
    int first = f.get();
    if (first == '\n')  // the one line end after the height; a space after it is a red pixel
        first = f.get();
    constexpr int right = canvasrect.x2 - canvasrect.x1, bottom = canvasrect.y2 - canvasrect.y1;
    placement p{x1 - canvasrect.x1, y1 - canvasrect.y1, width + 1, height + 1, 0, 0, right, bottom};
    int last = 0;
    long k = drawbytes(f, first, p, last);
    if (k > 0 && k < p.count())
        fillrest(k, p, last);
    return true;
}

// ---- The save-under, also kept in memory ----

// The last rectangles saved, column by column as in the file, to bring the
// screen back when the file could not be written or read back. Two are kept,
// since a message can open over a menu: the file then holds the message's
// rectangle and the menu's comes back from memory.
struct keptrect {
    bool valid = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool filegood = false;  // the file holds this rectangle, as written
    std::uint8_t bytes[vga::width * vga::height];

    bool holds(int a1, int b1, int a2, int b2) const
    {
        return valid && a1 == x1 && b1 == y1 && a2 == x2 && b2 == y2;
    }
};
keptrect keptrects[2];
int newest = 0;

keptrect& keep(int x1, int y1, int x2, int y2)
{
    keptrects[newest].filegood = false;
    newest = 1 - newest;
    keptrect& kept = keptrects[newest];
    kept.filegood = false;
    kept.valid = x1 <= x2 && y1 <= y2 && long(x2 - x1 + 1) * (y2 - y1 + 1) <= long(sizeof kept.bytes);
    if (!kept.valid)
        return kept;
    kept.x1 = x1, kept.y1 = y1, kept.x2 = x2, kept.y2 = y2;
    long k = 0;
    for (int a = x1; a <= x2; a++)
        for (int b = y1; b <= y2; b++)
            kept.bytes[k++] = std::uint8_t(getpixel(a, b) + 28);
    return kept;
}

// The newer of the kept rectangles that matches, or null.
keptrect* findkept(int x1, int y1, int x2, int y2)
{
    for (int age = 0; age < 2; age++) {
        keptrect& kept = keptrects[age == 0 ? newest : 1 - newest];
        if (kept.holds(x1, y1, x2, y2))
            return &kept;
    }
    return nullptr;
}

void drawkept(const keptrect& kept, long k, const placement& p)
{
    for (long n = p.count(); k < n; k++)
        putpixel(p.left + int(k / p.rows), p.top + int(k % p.rows), colourof(kept.bytes[k]));
}

// The file is one of the program's own: never written or read through a
// link, and anything but a regular file under its name is not used.
void saveunder(int x1, int y1, int x2, int y2)
{
    keptrect& kept = keep(x1, y1, x2, y2);
    dosfile f;
    bool opened = f.openown(saveunderfile, dosfile::writetext);
    if (opened)
        writedump(f, x1, y1, x2, y2, false);
    kept.filegood = opened && f.close();
}

void restoreunder(int x1, int y1, int x2, int y2)
{
    placement p{x1, y1, x2 - x1 + 1, y2 - y1 + 1, 0, 0, vga::width - 1, vga::height - 1};
    keptrect* kept = findkept(x1, y1, x2, y2);
    long k = 0;
    int last = 0;
    dosfile f;
    if ((!kept || kept->filegood) && f.openown(saveunderfile, dosfile::readtext))
        k = drawbytes(f, f.get(), p, last);
    if (kept) {
        drawkept(*kept, k, p);
        kept->valid = false;  // brought back; the pop-up is gone
    } else if (k > 0 && k < p.count())
        fillrest(k, p, last);
}

// Copy replaces the clipboard whole, so a failed Copy leaves the earlier
// picture for Paste.
void copyclipboard(int x1, int y1, int x2, int y2)
{
    dosfile f;
    bool saved = f.createown(clipboardfile, dosfile::writetext);
    if (saved) {
        writedump(f, x1, y1, x2, y2, true);
        saved = f.commit();
    }
    if (!saved)
        say("cannot save file");
}

// A clipboard that is missing draws nothing, as an empty one does; one of
// the wrong kind is named as unusable.
void pasteclipboard(int x1, int y1)
{
    dosfile f;
    if (!f.openown(clipboardfile, dosfile::readtext)) {
        if (errno != ENOENT)
            say("clipboard cannot be used");
        return;
    }
    canvasviewport();
    drawpicture(f, x1, y1);
    screenviewport();
}

}  // namespace

// The file is written beside the target under a fresh name and put in its
// place only once every byte is out, so a failed save leaves the old file.
void saveimage(int x1, int y1, int x2, int y2, const char* filename)
{
    if (ownfile(filename)) {
        m.showmouseptr();
        say("name in use by Tavrin");
        return;
    }
    dosfile f;
    bool saved = f.create(filename, dosfile::writetext);
    if (saved) {
        writedump(f, x1, y1, x2, y2, true);
        saved = f.commit();
    }
    if (!saved) {
        m.showmouseptr();  // the caller may have hidden it; the message needs it, and a show never goes past visible
        say(f.refusal() ? f.refusal() : "cannot save file");
    }
}

// A file that is no picture is told, and draws nothing.
void loadimage(int x1, int y1, const char* filename)
{
    dosfile f;
    if (!f.open(filename, dosfile::readtext)) {
        say(f.refusal() ? f.refusal() : "file not found");
        return;
    }
    canvasviewport();
    bool picture = drawpicture(f, x1, y1);
    screenviewport();
    if (!picture) {
        f.close();
        say("not a picture");
    }
}

void backtotal(int x1, int y1, int x2, int y2, int mode)
{
    if (mode == 0)
        copyclipboard(x1, y1, x2, y2);
    else if (mode == 1)
        pasteclipboard(x1, y1);
}

// An empty clipboard: a pixel-dump header of width 0 and height 0.
void clearclipboard()
{
    dosfile f;
    bool cleared = f.createown(clipboardfile, dosfile::writetext);
    if (cleared) {
        f.put('0');
        f.newline();
        f.put('0');
        cleared = f.commit();
    }
    if (!cleared) {
        m.showmouseptr();  // start-up has it hidden
        say("clipboard cannot be used");
    }
}

void back(int x1, int y1, int x2, int y2, int mode)
{
    if (mode == 0)
        saveunder(x1, y1, x2, y2);
    else if (mode == 1)
        restoreunder(x1, y1, x2, y2);
}

}  // namespace tavrin
