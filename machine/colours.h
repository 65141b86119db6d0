// The sixteen colours of the graphics library by name, in palette order.
#pragma once

enum colour : int {
    black = 0,
    blue = 1,
    green = 2,
    cyan = 3,
    red = 4,
    magenta = 5,
    brown = 6,
    lightgrey = 7,
    darkgrey = 8,
    lightblue = 9,
    lightgreen = 10,
    lightcyan = 11,
    lightred = 12,
    lightmagenta = 13,
    yellow = 14,
    white = 15,
};
