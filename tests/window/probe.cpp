// A stand-in program run in the window by the window's tests. It shows a
// known picture with the pointer over it, then reports on stdout what the
// machine tells it: pointer and buttons until the right button alone is
// held, then every key byte. With TAVRIN_PROBE=tones it plays a fixed row
// of tones instead and ends with exit code 0; with TAVRIN_PROBE=clipboard
// it copies and pastes through the clipboard file as the program does, at
// the commands of the pipe "commands" in its folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>

#include "machine/clock.h"
#include "machine/dosfile.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/mousedriver.h"
#include "machine/program.h"
#include "machine/speaker.h"
#include "tests/window/clippattern.h"

namespace {

void driver(int function)
{
    REGS r{};
    r.x.ax = std::uint16_t(function);
    int86(0x33, &r, &r);
}

// Left half blue, right half yellow, a light red top-left and a light green
// bottom-right corner pixel: scale, orientation and colours all show.
void picture()
{
    for (int y = 0; y < vga::height; y++)
        for (int x = 0; x < vga::width; x++)
            vga::screen[y][x] = x < vga::width / 2 ? 1 : 14;
    vga::screen[0][0] = 12;
    vga::screen[vga::height - 1][vga::width - 1] = 10;
    vga::drawn = true;
}

[[noreturn]] void tones()
{
    delay(300);
    sound(1000);
    delay(600);
    nosound();
    delay(300);
    sound(15000);
    delay(600);
    sound(25000);
    delay(300);
    nosound();
    delay(300);
    closegraph();
    std::exit(0);
}

[[noreturn]] void report()
{
    int button = -1, x = -1, y = -1;
    while (button != 2) {
        REGS r{};
        r.x.ax = 3;
        int86(0x33, &r, &r);
        if (r.x.bx != button || r.x.cx != x || r.x.dx != y) {
            button = r.x.bx;
            x = r.x.cx;
            y = r.x.dx;
            std::printf("mouse %d %d %d\n", button, x, y);
            std::fflush(stdout);
        }
    }
    std::printf("keys\n");
    std::fflush(stdout);
    for (;;) {
        std::printf("key %d\n", getch());
        std::fflush(stdout);
    }
}

// Copy: the clipboard file replaced whole by a picture of the pattern, as
// the program's Copy writes it. Paste: the clipboard file opened for
// reading and read to its end, and how long the opening took.
[[noreturn]] void clipboard()
{
    std::FILE* commands = std::fopen("commands", "r");
    int w = 0, h = 0;
    for (char line[64]; commands && std::fgets(line, sizeof line, commands);) {
        if (std::sscanf(line, "copy %d %d", &w, &h) == 2) {
            dosfile f;
            bool done = f.create("ccp.dat", dosfile::writetext);
            f.putnumber(w - 1);
            f.newline();
            f.putnumber(h - 1);
            f.newline();
            for (int a = 0; a < w; a++)
                for (int b = 0; b < h; b++)
                    f.put(clippattern::colour(a, b) + 28);
            std::printf(done && f.commit() ? "copied\n" : "not copied\n");
        } else if (std::strncmp(line, "paste", 5) == 0) {
            auto began = std::chrono::steady_clock::now();
            dosfile f;
            bool opened = f.openown("ccp.dat", dosfile::readtext);
            auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
            while (opened && f.get() >= 0) {
            }
            std::printf("pasted %lld\n", static_cast<long long>(took.count()));
        }
        std::fflush(stdout);
    }
    closegraph();
    std::exit(1);
}

}  // namespace

namespace tavrin {

int main()
{
    driver(0);
    driver(1);
    int graphdriver = 9, mode = 2;
    initgraph(&graphdriver, &mode, "");
    picture();
    const char* what = std::getenv("TAVRIN_PROBE");
    if (what && std::strcmp(what, "tones") == 0)
        tones();
    if (what && std::strcmp(what, "clipboard") == 0)
        clipboard();
    report();
}

}  // namespace tavrin
