// tavrin-replay SCRIPT [--tones FILE] [--poll-us N]: the whole program on a
// headless screen against a virtual clock, its input taken from the script.
// A bad command line or script stops it with exit code 2 before it starts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/program.h"
#include "platform/replay/replay.h"

namespace {

int refuse(const std::string& message)
{
    std::fprintf(stderr, "tavrin-replay: %s\n", message.c_str());
    return 2;
}

int usage()
{
    return refuse("usage: tavrin-replay SCRIPT [--tones FILE] [--poll-us N]");
}

bool number(const std::string& word, unsigned& value)
{
    if (word.empty() || word.size() > 7 || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = unsigned(std::stoul(word));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    replay::options opts;
    std::string scriptname;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--tones" && i + 1 < argc) {
            opts.tonesfile = argv[++i];
        } else if (arg == "--poll-us" && i + 1 < argc) {
            if (!number(argv[++i], opts.pollus))
                return refuse("--poll-us needs a whole number of microseconds, not '" + std::string(argv[i]) + "'");
        } else if (arg.starts_with("-") || !scriptname.empty()) {
            return usage();
        } else {
            scriptname = arg;
        }
    }
    if (scriptname.empty())
        return usage();

    std::error_code ignored;
    std::ifstream in(scriptname, std::ios::binary);
    if (!std::filesystem::is_regular_file(scriptname, ignored) || !in)
        return refuse("cannot read the script '" + scriptname + "'");
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!replay::load(text.str(), opts, error))
        return refuse(scriptname + ": " + error);
    return tavrin::main();
}
