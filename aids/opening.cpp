// What is posted for the program, behind a lock for the window's thread,
// and the one reading of each file before the program opens it: a file that
// is no picture is told, not drawn as nothing.
#include "aids/opening.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <mutex>

#include "aids/dumpcodec.h"
#include "aids/recording.h"
#include "aids/seam.h"
#include "machine/dosfile.h"
#include "machine/filenames.h"

namespace opening {

namespace {

constexpr long largestsize = 32768;              // columns or rows: the program reads the size as 16-bit numbers
constexpr std::size_t largestkept = 8u << 20;    // a longer file is read again by the program itself

constexpr std::size_t mostmessages = 16;      // lines waiting for the program's message box, at most

struct entry {
    enum { file, given, message } kind;
    std::string text;                    // the file's name, or the line
    std::vector<std::uint8_t> content;   // a given picture's
};

std::mutex lock;
std::deque<entry> posted;
std::string said;  // the line last handed to the program, kept while its message box shows it
outcome heard = nullptr;

struct readfile {
    std::string name;
    std::vector<std::uint8_t> content;  // as the file layer's text stream read it, before its translation
};
readfile last;  // the file just read, until the program reads it

// The name as the program is to keep it: relative to the current directory
// when the file lies in it or below, else as given.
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

// The file read as the program reads a picture (a PNG comes as its pixel
// dump); why it is no picture, or nullptr. A picture begins with its size,
// two numbers of which neither is negative.
const char* readpicture(const std::string& name)
{
    dosfile f;
    if (!f.open(name.c_str(), dosfile::readtext))
        return f.refusal() ? f.refusal() : "file not found";
    std::vector<std::uint8_t> content;
    std::uint8_t chunk[1 << 16];
    for (std::size_t n; content.size() <= largestkept && (n = f.read(chunk, sizeof chunk)) > 0;)
        content.insert(content.end(), chunk, chunk + n);
    const dumpcodec::reading r = dumpcodec::header(content.data(), content.size());
    if (r.what != dumpcodec::fault::none || r.columns < 1 || r.rows < 1 || r.columns > largestsize ||
        r.rows > largestsize)
        return "not a picture";
    if (content.size() <= largestkept && f.ended())
        last = {name, std::move(content)};
    return nullptr;
}

}  // namespace

void post(const std::string& name)
{
    std::lock_guard<std::mutex> hold(lock);
    posted.push_back({entry::file, name, {}});
}

void post(const std::string& name, std::vector<std::uint8_t> content)
{
    std::lock_guard<std::mutex> hold(lock);
    posted.push_back({entry::given, name, std::move(content)});
}

// A line already waiting is not posted twice.
void tell(const std::string& text)
{
    std::lock_guard<std::mutex> hold(lock);
    long waiting = std::count_if(posted.begin(), posted.end(), [](const entry& e) { return e.kind == entry::message; });
    bool again = std::any_of(posted.begin(), posted.end(),
                             [&](const entry& e) { return e.kind == entry::message && e.text == text; });
    if (!again && std::size_t(waiting) < mostmessages)
        posted.push_back({entry::message, text, {}});
}

bool next(entry& e)
{
    std::lock_guard<std::mutex> hold(lock);
    if (posted.empty())
        return false;
    e = std::move(posted.front());
    posted.pop_front();
    return true;
}

bool take(std::string& name)
{
    entry e;
    if (!next(e))
        return false;
    name = std::move(e.text);
    return true;
}

void heed(outcome told)
{
    heard = told;
}

bool served(const char* name, std::vector<std::uint8_t>& content)
{
    if (last.name.empty() || last.name != name)
        return false;
    content = std::move(last.content);
    last = {};
    return true;
}

}  // namespace opening

bool nextposted(postedfile& f)
{
    using namespace opening;
    last = {};
    entry e;
    const bool taken = next(e);
    f = {};
    if (taken && e.kind == entry::message) {
        said = std::move(e.text);
        f.problem = said.c_str();
        return true;
    }
    std::string name = !taken ? std::string() : e.kind == entry::file ? local(e.text) : e.text;
    if (!recording::posted(taken, name))
        return false;
    f.name = name;
    if (taken && e.kind == entry::given) {
        last = {f.name, std::move(e.content)};
        return true;
    }
    f.bmp = hasending(f.name.c_str(), ".bmp");
    f.problem = f.bmp ? nullptr : readpicture(f.name);
    if (heard)
        heard(f.name, f.bmp, f.problem);
    return true;
}
