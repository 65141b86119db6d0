// The words that the runner's scripts and the recorded sessions share: the
// keys by name, as getch gives them, and the buttons pressed and released.
#pragma once

#include <array>
#include <string_view>

namespace scriptwords {

struct namedkey {
    std::string_view name;
    int first, second;  // the bytes getch gives; second -1: a single byte
};

inline constexpr std::array<namedkey, 24> keys{{
    {"enter", 13, -1}, {"backspace", 8, -1}, {"escape", 27, -1}, {"tab", 9, -1},
    {"up", 0, 72},     {"down", 0, 80},      {"left", 0, 75},    {"right", 0, 77},
    {"home", 0, 71},   {"end", 0, 79},       {"pgup", 0, 73},    {"pgdn", 0, 81},
    {"ins", 0, 82},    {"del", 0, 83},       {"f1", 0, 59},      {"f2", 0, 60},
    {"f3", 0, 61},     {"f4", 0, 62},        {"f5", 0, 63},      {"f6", 0, 64},
    {"f7", 0, 65},     {"f8", 0, 66},        {"f9", 0, 67},      {"f10", 0, 68},
}};

struct buttonword {
    std::string_view name;
    int bit;       // the driver's bit: 1 left, 2 right, 4 middle
    bool pressed;  // pressed, else released
};

inline constexpr std::array<buttonword, 6> buttons{{
    {"down", 1, true}, {"up", 1, false}, {"rdown", 2, true},
    {"rup", 2, false}, {"mdown", 4, true}, {"mup", 4, false},
}};

}  // namespace scriptwords
