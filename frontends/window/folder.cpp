// The pictures folder as the desktop names it. xdg-user-dir answers the home
// folder itself when the user has named no pictures folder; ~/Pictures is
// taken then, as when xdg-user-dir is not installed.
#include "frontends/window/folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "aids/homefolder.h"

namespace folder {

namespace {

std::string askdesktop()
{
    std::FILE* answer = ::popen("xdg-user-dir PICTURES 2>/dev/null", "r");
    if (!answer)
        return "";
    char line[4096] = "";
    bool got = std::fgets(line, sizeof line, answer) != nullptr;
    ::pclose(answer);
    std::string dir = got ? line : "";
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '/'))
        dir.pop_back();
    return dir;
}

}  // namespace

std::string pictures()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return "";
    std::string mine = std::filesystem::path(home).lexically_normal().string();
    while (mine.size() > 1 && mine.back() == '/')
        mine.pop_back();
    std::string dir = askdesktop();
    if (dir.empty() || dir == mine)
        dir = mine + "/Pictures";
    return dir;
}

bool enter(std::string& error)
{
    std::string base = pictures();
    if (base.empty()) {
        error = "there is no home folder (HOME is not set)";
        return false;
    }
    std::filesystem::path dir = std::filesystem::path(base) / "Tavrin";
    std::error_code failed;
    std::filesystem::create_directories(dir, failed);
    if (!failed)
        std::filesystem::current_path(dir, failed);
    if (failed) {
        error = fromhome(dir.string()) + ": " + failed.message();
        return false;
    }
    return true;
}

}  // namespace folder
