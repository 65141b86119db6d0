// The home folder as ~ at the start of a path, never in the middle of a name.
#include "aids/homefolder.h"

#include <cstdlib>
#include <filesystem>

std::string fromhome(const std::string& path, const std::string& home)
{
    std::string mine = home.empty() ? "" : std::filesystem::path(home).lexically_normal().string();
    while (mine.size() > 1 && mine.back() == '/')
        mine.pop_back();
    if (mine.empty() || mine == "/" || !(path == mine || path.starts_with(mine + "/")))
        return path;
    return "~" + path.substr(mine.size());
}

std::string fromhome(const std::string& path)
{
    const char* home = std::getenv("HOME");
    return fromhome(path, home ? home : "");
}
