// The graphics library the program draws with: a 640×480 screen of 16 colours,
// one byte per pixel, with the classic calls for lines, bars, ellipses, text,
// viewports and saved images. Coordinates count from the viewport's corner.
#pragma once

#include <cstdint>

#include "machine/video.h"  // vga::screen and vga::clip, read by the front ends and the fast paths

// ---- Entering and leaving graphics mode ----
void initgraph(int* driver, int* mode, const char* path);  // driver 9, mode 2: 640×480×16, every setting at its default
void closegraph();                                          // leave graphics mode
int graphresult();                                          // the last error (0 none, negative codes), then cleared

// ---- Drawing state ----
void setcolor(int c);                                 // colour of lines, outlines and text
int getcolor();                                       // the current drawing colour
void setfillstyle(int pattern, int c);                // fill of bars and filled ellipses: 0 empty (black), 1 solid
void setlinestyle(int style, unsigned pattern, int thickness);  // solid lines, thickness 1 or 3
void setwritemode(int mode);                          // lines: 0 copy, 1 exclusive-or
void setviewport(int left, int top, int right, int bottom, int clip);  // origin and (with clip 1) clipping rectangle

// ---- Pixels ----
inline void putpixel(int x, int y, int c)  // set one pixel, relative to the viewport, clipped
{
    x += vga::clip.left;
    y += vga::clip.top;
    if (unsigned(x - vga::clip.x1) <= unsigned(vga::clip.x2 - vga::clip.x1) &&
        unsigned(y - vga::clip.y1) <= unsigned(vga::clip.y2 - vga::clip.y1)) {
        vga::screen[y][x] = std::uint8_t(c & 15);
        vga::drawn = true;
        vga::written[y] = true;
    }
}

inline int getpixel(int x, int y)  // read one pixel, relative to the viewport; 0 off the screen
{
    x += vga::clip.left;
    y += vga::clip.top;
    if (unsigned(x) < unsigned(vga::width) && unsigned(y) < unsigned(vga::height))
        return vga::screen[y][x];
    return 0;
}

// ---- Rows, for passes over an area in row order ----
inline std::uint8_t* screenrow(int y)  // the 640 pixels of screen row y (0-479), left to right, whatever the viewport
{
    vga::drawn = true;
    vga::written[y] = true;
    return vga::screen[y];
}

// ---- Shapes ----
void line(int x1, int y1, int x2, int y2);                 // both end points drawn, current colour, style and write mode
void bar(int left, int top, int right, int bottom);         // filled rectangle, corners in any order, no outline
void ellipse(int x, int y, int start, int end, int rx, int ry);  // outline arc in degrees; 0 to 360 is the whole ellipse
void fillellipse(int x, int y, int rx, int ry);            // inside in the fill style, outline in the current colour

// ---- Saved images ----
unsigned imagesize(int left, int top, int right, int bottom);   // bytes that getimage needs for the rectangle
void getimage(int left, int top, int right, int bottom, void* buffer);  // save the rectangle into the buffer
void putimage(int left, int top, const void* buffer, int op);  // draw a saved image back; op 0 copies

// ---- Text ----
void settextstyle(int font, int direction, int size);  // font 0 the 8×8 bitmap font, 1-10 stroked fonts; size 1-10
void outtextxy(int x, int y, const char* text);        // text with its top-left corner at the point, clipped
int textwidth(const char* text);                       // width of the text in the current style, in pixels
int textheight(const char* text);                      // height of the text in the current style, in pixels
