// tavrin-null [MS]: the program headless with no input for MS milliseconds of
// program time (5000 if not given); it prints one line of what it saw and
// ends with exit code 0, or 2 for a bad command line.
#include <cstdio>
#include <string>

#include "frontends/null/null.h"

int main(int argc, char** argv)
{
    std::string ms = argc == 2 ? argv[1] : "5000";
    if (argc > 2 || ms.empty() || ms.size() > 9 || ms.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "usage: tavrin-null [MS]\n");
        return 2;
    }
    nullhost::run(unsigned(std::stoul(ms)));
}
