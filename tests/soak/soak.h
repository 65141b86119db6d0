// The soak run: a seeded plan of plausible random use of the whole program
// (a replay script, the files it starts with and what its shots and files
// must show), the run of tavrin-replay on it, and the checks afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace soak {

struct rect {
    int x1, y1, x2, y2;  // inclusive corners
};

inline constexpr rect canvas = {100, 50, 635, 450};

// One thing a shot, or a file the program wrote, must show.
struct check {
    enum kind {
        popup,     // shot is base outside area and the masks, has colour at (x, y), and area looks as the first time
        restored,  // shot is base outside the masks
        white,     // area of shot is white
        inverted,  // the canvas of shot is that of base with every colour c made 15 - c
        hflipped,  // columns 101-634 of the canvas of base mirrored, the rest of it as it was
        vflipped,  // the rows of the canvas of base mirrored
        loaded,    // the canvas of shot is the canvas of base
        dumped,    // the file holds area of shot as a pixel dump with header, exactly
    };
    kind what = restored;
    std::string shot{}, base{};
    rect area{};
    std::vector<rect> masks{};
    int x = 0, y = 0, colour = 0;
    std::string look{};  // popup: pop-ups with the same look must draw the same
    std::string file{};  // dumped
    int line = 0;        // the script line that takes the shot
};

struct plan {
    std::string script;
    std::vector<check> checks;                        // in the order of their shots
    std::map<std::string, std::vector<std::uint8_t>> fixtures;  // files there before the run
    rect saveunder{0, 0, -1, -1};                     // the rectangle of the last pop-up, whose save-under stays
    double ms = 0;                                    // program time the script lasts
    int popups = 0, actions = 0;
};

plan makeplan(unsigned seed, double minutes);  // the script, ending with a press on the close box

struct report {
    std::vector<std::string> failures;  // one a line, empty when all held
    int checks = 0;                     // checks made
    int files = 0;                      // files the program wrote, each found a valid pixel dump
};

// Every check of the plan against the shots and files in dir, and every
// file there that the program wrote a valid pixel dump.
report verify(const plan& p, const std::string& dir);

}  // namespace soak
