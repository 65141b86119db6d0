// tavrin-fuzzseeds DIR: writes the seed corpus of every fuzz target, each
// into DIR/<target>/, made afresh.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/harness.h"
#include "tests/fuzz/seeds.h"

// Exits with 2 on a wrong argument count and 1 at the first failed seed, leaving later targets as
// they were.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavrin-fuzzseeds DIR\n");
        return 2;
    }
    for (const fuzz::target& t : fuzz::targets) {
        std::filesystem::path dir = std::filesystem::path(argv[1]) / t.name;
        // Clearing first drops seeds since renamed or removed, along with anything else kept
        // there.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const fuzz::seed& s : fuzz::seeds(t.name)) {
            // Binary mode keeps line ends such as "\n" and "\r\n" distinct.
            std::ofstream out(dir / s.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(s.bytes.data()), std::streamsize(s.bytes.size()));
            // A failed open also shows here, since the stream stays failed.
            if (!out) {
                std::fprintf(stderr, "tavrin-fuzzseeds: cannot write %s\n", (dir / s.name).c_str());
                return 1;
            }
        }
    }
    return 0;
}
