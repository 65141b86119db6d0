// Program-level benchmarks: whole-canvas Save and Open, the tool bar's
// feedback and a dialog opened and closed through the save-under.
#pragma once

#include <filesystem>
#include <vector>

namespace bench {

// A line of the ratio table: the benchmark's name before the "/ours",
// "/peer" or "/limit", the operations in one pass and the pixels of each.
struct tablerow {
    const char* name;
    double ops;
    double pixels;    // 0: no per-pixel figure
    double most = 0;  // the goal: ours at most this many times the limit; 0 for none
};

void registerprogram();                 // add the program-level benchmarks
std::vector<tablerow> programrows();    // their lines of the ratio table
const std::filesystem::path& memorydir();  // a directory on a memory file system, removed at exit

}  // namespace bench
