// The data directory, found from where the executable lies, as the build
// tree and an install both lay it out.
#include "machine/assets.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "machine/regularfile.h"

std::string datadirectory()
{
    static const std::string dir = [] {
        char exe[PATH_MAX];
        ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0)
            return std::string("../share/tavrin");
        exe[n] = 0;
        auto path = std::filesystem::path(exe).parent_path() / ".." / "share" / "tavrin";
        std::string normal = path.lexically_normal().string();
        while (normal.size() > 1 && normal.back() == '/')
            normal.pop_back();
        return normal;
    }();
    return dir;
}

std::string findasset(const char* name)
{
    if (isregularfile(name))
        return name;
    std::string there = datadirectory() + "/" + name;
    return isregularfile(there.c_str()) ? there : "";
}
