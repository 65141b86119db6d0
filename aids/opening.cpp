// The files posted to open, behind a lock for the window's thread, and the
// checks made before one is opened: a file that is no picture is told, not
// drawn as nothing.
#include "aids/opening.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>

#include "machine/files.h"

namespace opening {

namespace {

std::mutex lock;
std::deque<std::string> posted;

}  // namespace

void post(const std::string& name)
{
    std::lock_guard<std::mutex> hold(lock);
    posted.push_back(name);
}

bool take(std::string& name)
{
    std::lock_guard<std::mutex> hold(lock);
    if (posted.empty())
        return false;
    name = std::move(posted.front());
    posted.pop_front();
    return true;
}

// A picture begins with its size, two numbers of which neither is negative,
// as the picture reader reads them; a PNG is read whole to tell.
const char* problem(const char* name)
{
    dosfile f;
    if (!f.open(name, dosfile::readtext))
        return f.refusal() ? f.refusal() : "file not found";
    std::int16_t width, height;
    if (!f.getnumber(width) || !f.getnumber(height) || width < 0 || height < 0)
        return "not a picture";
    return nullptr;
}

bool isbmp(const char* name)
{
    return hasending(name, ".bmp");
}

std::string local(const std::string& name)
{
    std::error_code failed;
    std::filesystem::path here = std::filesystem::current_path(failed);
    std::filesystem::path path = std::filesystem::path(name).lexically_normal();
    if (failed || !path.is_absolute())
        return name;
    std::filesystem::path inside = path.lexically_relative(here);
    if (inside.empty() || *inside.begin() == "..")
        return name;
    return inside.string();
}

}  // namespace opening
