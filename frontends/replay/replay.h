// The scripted headless runner: the program runs against a virtual clock,
// its input taken from a script of timed commands, its screen shot and its
// speaker logged. It is a library (tavrin_replayhost) that more than one
// front end links: tavrin-replay and the tests in-process, with their shots
// PNG files, and the page's ?script=, which hands its shots to the page.
// This header is all of it another front end may include.
#pragma once

#include <string>
#include <vector>

namespace replay {

struct options {
    unsigned pollus = 50;       // program time that every mouse-driver call takes, in microseconds
    bool endatlast = true;      // end the process (exit code 0) once the last command has taken effect
    std::string tonesfile{};    // where to log speaker changes, "" for nowhere
    bool keeptones = false;     // keep the log in memory as well, for tones()
    bool leap = true;           // leap over rounds of polling in which nothing can happen; needs the C library's
                                // backtrace, which the page has not: it runs with this off
    std::string timelapse{};    // where to write a time-lapse of the canvas at the end of the run (aids/timelapse.h), "" for none
};

struct tonechange {
    double ms;        // program time of the change
    unsigned hz;      // frequency started, 0 for off
};

// ---- For a front end ----
int commandline(int argc, char** argv, options opts);  // tavrin-replay's command line, opts its defaults: the whole run; never returns once the program starts
bool load(const std::string& script, const options& opts, std::string& error);  // check and arm a script; error names the line
bool loadfile(const std::string& path, const options& opts, std::string& error);  // the same for a script file, read as the run goes
bool loadrecording(const std::string& path, options opts, std::string& error);  // a recording to play (aids/recording.h), checked and armed
void begin(const std::string& script, options opts = {.endatlast = false});  // for tests: load or abort, clock back to 0, driver reset, tones kept
double now();                                // program time in milliseconds
const std::vector<tonechange>& tones();      // every speaker change so far (kept with keeptones)

// ---- Provided by the front end that links the runner ----
int writeshot(const char* path);             // the screen shot for the script's `shot path`: 0, or why not (an errno, or
                                             // notregular of machine/regularfile.h). Natively an 8-bit palette PNG of the 16
                                             // colours, written only to a regular file or a new one (frontends/replay/shot.cpp)

}  // namespace replay
