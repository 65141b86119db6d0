// Recovery pictures on disk: this run's own picture with its lock, and the
// pictures of runs that have ended, found by their locks being free or
// missing, and looked at without leaving a file behind. Locks are never
// opened through a link.
#include "aids/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "aids/picturefile.h"

namespace recovery {

namespace {

namespace fs = std::filesystem;

constexpr const char* prefix = "recovery-";
constexpr const char* picturesuffix = ".dat";
constexpr const char* locksuffix = ".lock";
constexpr std::size_t temporarytail = 7;  // ".XXXXXX" behind a picture's name: a new version not yet in place
constexpr int tries = 100;                // names tried for this run's picture
constexpr int privatebits = 0600;
constexpr const char* notemark = "Tavrin recovery";

std::string stemof(const std::string& picture)
{
    return picture.substr(0, picture.size() - std::string(picturesuffix).size());
}

std::string lockof(const std::string& picture)
{
    return stemof(picture) + locksuffix;
}

// The lock of a picture taken without waiting, never through a link; made
// new when asked to. -1 when it is missing (and not to be made), held by a
// run still going, or not a lock at all.
int takelock(const std::string& lock, bool make)
{
    int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (make ? O_CREAT | O_EXCL : 0);
    int fd = ::open(lock.c_str(), flags, privatebits);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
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

// The note behind the picture: a mark, then each field as its name, the
// length of its value, a line end and the value, so that any byte a folder's
// name holds comes back as it was.
std::string encode(const note& n)
{
    std::string text = std::string(notemark) + "\n";
    for (auto [field, value] : {std::pair{"name", &n.name}, std::pair{"folder", &n.folder}})
        text += std::string(field) + " " + std::to_string(value->size()) + "\n" + *value + "\n";
    return text;
}

bool decode(const std::string& text, note& n)
{
    std::size_t at = 0;
    auto line = [&](std::string& out) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return false;
        out = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    auto field = [&](const char* name, std::string& value) {
        std::string head;
        if (!line(head) || !head.starts_with(std::string(name) + " "))
            return false;
        std::string digits = head.substr(std::string(name).size() + 1);
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        std::size_t length = std::stoul(digits);
        if (at + length + 1 > text.size() || text[at + length] != '\n')
            return false;
        value = text.substr(at, length);
        at += length + 1;
        return true;
    };
    std::string mark;
    note read;
    if (!line(mark) || mark != notemark || !field("name", read.name) || !field("folder", read.folder))
        return false;
    n = read;
    return true;
}

std::time_t modified(const std::string& file)
{
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0 ? st.st_mtime : 0;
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

struct folder::remains {
    bool picture = false, lock = false;
    std::vector<std::string> temporaries;
};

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
        std::string name = stem + (k ? "-" + std::to_string(k) : "") + picturesuffix;
        struct stat st;
        if (::lstat(name.c_str(), &st) == 0)
            continue;
        int fd = takelock(lockof(name), true);
        if (fd >= 0) {
            own = name;
            ownlock = fd;
            if (others.keeping)
                others.keeping(fs::path(name).filename().string());
            return true;
        }
    }
    return false;
}

// A picture taken over from an earlier run is removed only once this run's
// own holds what it held.
bool folder::keep(const canvascopy::pixels& p, const note& n)
{
    if (!ownname() || !picturefile::write(own, p, encode(n), privatebits))
        return false;
    if (!offered.empty() && tookover) {
        remove(offered);
        letgo(offeredlock);
        offered.clear();
        tookover = false;
    }
    return true;
}

void folder::drop()
{
    if (!own.empty()) {
        remove(own);
        letgo(ownlock);
        own.clear();
    }
    if (tookover)
        discard(offered);
}

// Temporaries of an ended run: the newest that holds a whole picture is a
// version written out whole and not yet renamed, newer than the picture in
// place; the others were cut short. A lock with no picture is left of a
// write that failed.
void folder::tidy(const std::string& stem, remains& r)
{
    const std::string picture = stem + picturesuffix;
    std::sort(r.temporaries.begin(), r.temporaries.end(),
              [](const std::string& a, const std::string& b) { return modified(a) > modified(b); });
    bool placed = false;
    for (const std::string& t : r.temporaries) {
        canvascopy::pixels p;
        std::string after;
        if (!placed && picturefile::read(t, p, &after) && modified(t) >= modified(picture) &&
            ::rename(t.c_str(), picture.c_str()) == 0)
            placed = true;
        else
            ::unlink(t.c_str());
    }
    struct stat st;
    if (::lstat(picture.c_str(), &st) != 0)
        ::unlink((stem + locksuffix).c_str());
}

bool folder::earlier(found& f)
{
    release(offered);
    std::map<std::string, remains> stems;
    std::error_code failed;
    for (fs::directory_iterator e(path, failed), end; !failed && e != end; e.increment(failed)) {
        const std::string name = e->path().filename().string();
        if (!name.starts_with(prefix) || e->symlink_status(failed).type() != fs::file_type::regular)
            continue;
        const std::string whole = e->path().string();
        if (name.ends_with(picturesuffix))
            stems[stemof(whole)].picture = true;
        else if (name.ends_with(locksuffix))
            stems[whole.substr(0, whole.size() - std::string(locksuffix).size())].lock = true;
        else if (name.size() > temporarytail && name[name.size() - temporarytail] == '.' &&
                 name.substr(0, name.size() - temporarytail).ends_with(picturesuffix))
            stems[stemof(whole.substr(0, whole.size() - temporarytail))].temporaries.push_back(whole);
    }
    std::vector<std::pair<std::time_t, std::string>> candidates;
    for (auto& [stem, r] : stems) {
        const std::string picture = stem + picturesuffix;
        if (picture == own || (others.keeps && others.keeps(fs::path(picture).filename().string())))
            continue;
        int held = r.lock ? takelock(stem + locksuffix, false) : -1;
        if (r.lock && held < 0)
            continue;  // a run still going keeps it
        if (!r.temporaries.empty() || !r.picture)
            tidy(stem, r);
        letgo(held);
        struct stat st;
        if (::lstat(picture.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            candidates.push_back({st.st_mtime, picture});
    }
    std::sort(candidates.rbegin(), candidates.rend());
    for (auto& [when, picture] : candidates) {
        bool made = false;
        int fd = takelock(lockof(picture), false);
        if (fd < 0 && ::access(lockof(picture).c_str(), F_OK) != 0)
            fd = takelock(lockof(picture), made = true);
        if (fd < 0)
            continue;
        offered = picture;
        offeredlock = fd;
        offeredlockmade = made;
        f = found{};
        f.file = picture;
        f.when = when;
        std::string after;
        f.readable = picturefile::read(picture, f.pixels, &after);
        if (f.readable)
            decode(after, f.about);
        return true;
    }
    return false;
}

void folder::discard(const std::string& file)
{
    if (file.empty() || file != offered)
        return;
    remove(file);
    letgo(offeredlock);
    offered.clear();
    tookover = false;
}

void folder::takeover(const std::string& file)
{
    tookover = !file.empty() && file == offered;
}

// A lock made only to hold the picture while it was decided on goes with it.
void folder::release(const std::string& file)
{
    if (file.empty() || file != offered || tookover)
        return;
    if (offeredlockmade)
        ::unlink(lockof(file).c_str());
    letgo(offeredlock);
    offered.clear();
}

}  // namespace recovery
