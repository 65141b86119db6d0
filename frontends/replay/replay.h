// The scripted headless runner: the program runs against a virtual clock,
// its input taken from a script of timed commands, its screen shot to PNG
// files and its speaker logged. Tests drive the same runner in-process.
#pragma once

#include <string>
#include <vector>

namespace replay {

struct options {
    unsigned pollus = 50;       // program time that every mouse-driver call takes, in microseconds
    bool endatlast = true;      // end the process (exit code 0) once the last command has taken effect
    std::string tonesfile{};    // where to log speaker changes, "" for nowhere
    bool keeptones = false;     // keep the log in memory as well, for tones()
    bool leap = true;           // leap over rounds of polling in which nothing can happen
};

struct tonechange {
    double ms;        // program time of the change
    unsigned hz;      // frequency started, 0 for off
};

bool load(const std::string& script, const options& opts, std::string& error);  // check and arm a script; error names the line
bool loadfile(const std::string& path, const options& opts, std::string& error);  // the same for a script file, read as the run goes
void begin(const std::string& script, options opts = {.endatlast = false});  // for tests: load or abort, clock back to 0, driver reset, tones kept
double now();                                // program time in milliseconds
const std::vector<tonechange>& tones();      // every speaker change so far (kept with keeptones)
bool writeshot(const char* path);            // the screen as an 8-bit palette PNG of the 16 colours; false with errno set

}  // namespace replay
