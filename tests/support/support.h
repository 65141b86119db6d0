// Helpers shared by the tests: a scratch directory to run in, whole files,
// copies of the screen, PNG shots and PNGs to read, the runner as a separate process and the
// program's shared state put back to its start-up values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A fresh empty directory that is the current directory while this lives.
class tempdir {
public:
    tempdir();
    ~tempdir();
    tempdir(const tempdir&) = delete;
    tempdir& operator=(const tempdir&) = delete;
    const std::string& path() const { return dir; }

private:
    std::string dir, previous;
};

std::vector<std::uint8_t> readfile(const std::string& name);              // whole file; empty if missing
void writefile(const std::string& name, const std::vector<std::uint8_t>& bytes);
void writefile(const std::string& name, const std::string& text);
bool exists(const std::string& name);
std::vector<std::uint8_t> bytes(const std::string& text);                  // the text's bytes, as readfile gives them

std::vector<std::uint8_t> screen();                 // the 640×480 screen, row by row
bool readpng(const std::string& name, std::vector<std::uint8_t>& pixels, int& width, int& height);  // palette indices
void writergba(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba);  // an RGBA PNG, four bytes a pixel, row by row

std::string bindir();                               // where the programs and tests were built
int runreplay(const std::string& script, const std::string& args = "");  // tavrin-replay on a script file made here; its exit code

void resetprogram();  // graphics mode entered afresh and every shared variable back at its start-up value

}  // namespace testing_support
