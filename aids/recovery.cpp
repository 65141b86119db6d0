// Recovery pictures on disk: this run's own picture with its lock, and the
// pictures of earlier runs, found by their locks being free.
#include "aids/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "aids/picturefile.h"

namespace recovery {

namespace {

namespace fs = std::filesystem;

constexpr const char* prefix = "recovery-";
constexpr const char* suffix = ".dat";
constexpr int tries = 100;  // names tried for this run's picture

std::string lockof(const std::string& picture)
{
    return picture.substr(0, picture.size() - std::string(suffix).size()) + ".lock";
}

// The lock beside a picture, taken without waiting: -1 when another run holds it.
int takelock(const std::string& picture)
{
    int fd = ::open(lockof(picture).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

void letgo(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void remove(const std::string& picture)
{
    ::unlink(picture.c_str());
    ::unlink(lockof(picture).c_str());
}

}  // namespace

std::string defaultfolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/tavrin";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/tavrin";
    return "";
}

folder::~folder()
{
    letgo(ownlock);
    letgo(offeredlock);
}

bool folder::ownname()
{
    if (!own.empty())
        return true;
    std::error_code failed;
    if (!fs::is_directory(path, failed)) {
        if (!fs::create_directories(path, failed))
            return false;
        fs::permissions(path, fs::perms::owner_all, failed);  // what was drawn is the user's alone
    }
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string stem = path + "/" + prefix + stamp + "-" + std::to_string(::getpid());
    for (int k = 0; k < tries; k++) {
        std::string name = stem + (k ? "-" + std::to_string(k) : "") + suffix;
        if (fs::exists(name, failed) || fs::exists(lockof(name), failed))
            continue;
        int fd = takelock(name);
        if (fd >= 0) {
            own = name;
            ownlock = fd;
            return true;
        }
    }
    return false;
}

bool folder::keep(const canvascopy::pixels& p)
{
    return ownname() && picturefile::write(own, p);
}

void folder::drop()
{
    if (own.empty())
        return;
    remove(own);
    letgo(ownlock);
    own.clear();
}

bool folder::earlier(std::string& file, std::time_t& when)
{
    release(offered);
    when = 0;
    std::error_code failed;
    fs::directory_iterator entries(path, failed), end;
    for (; !failed && entries != end; entries.increment(failed)) {
        const fs::path& p = entries->path();
        std::string name = p.filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(suffix) || p.string() == own || !entries->is_regular_file(failed))
            continue;
        struct stat st;
        if (::stat(p.c_str(), &st) != 0 || (!offered.empty() && st.st_mtime < when))
            continue;
        int fd = takelock(p.string());
        if (fd < 0)
            continue;  // a run still going keeps it
        letgo(offeredlock);
        offered = p.string();
        offeredlock = fd;
        when = st.st_mtime;
    }
    file = offered;
    return !offered.empty();
}

void folder::discard(const std::string& file)
{
    remove(file);
    release(file);
}

void folder::adopt(const std::string& file)
{
    drop();
    own = file;
    ownlock = offeredlock;
    offeredlock = -1;
    offered.clear();
}

void folder::release(const std::string& file)
{
    if (file == offered) {
        letgo(offeredlock);
        offered.clear();
    }
}

}  // namespace recovery
