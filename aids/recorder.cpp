// The recorder. A run of polls that the driver answered alike is kept as a
// count until the answer changes or another read comes, and written then
// with the time it lasted; the clock is written only when what it reads
// changes. Once a second the lines so far go to the file and are flushed
// there, but for a run of polls over a still screen with no button held,
// which is the user away: an idle session does not grow its recording.
// Before the program waits for a key everything goes to the file, since
// the wait may be long. A file read is carried in the recording unless it
// holds what the session itself left under that name, or is one of the
// stroked fonts of the program's data directory, which every installation
// of the same version holds alike.
#include "aids/recorder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "aids/recordingfile.h"
#include "aids/recordingformat.h"
#include "aids/zstream.h"
#include "machine/assets.h"
#include "machine/filehooks.h"
#include "machine/graphics.h"
#include "machine/strokefont.h"

namespace recorder {

namespace {

constexpr std::uint64_t nsperms = 1'000'000;
constexpr std::uint64_t flushevery = 1'000'000'000;  // ns between two flushes at most, while anything happens
constexpr unsigned lookevery = 16;                   // polls between two looks at the clock for the flush
constexpr std::size_t handedat = std::size_t(1) << 16;  // bytes of lines kept before they go to the file

struct state {
    recordingfile::writer out;
    std::string file;
    std::uint64_t (*clock)() = nullptr;
    std::uint64_t origin = 0;           // the clock when recording began
    std::string lines;                  // written, not yet handed to the file
    bool unflushed = false;             // handed to the file since it was last flushed
    std::uint64_t accounted = 0;        // ns of the session the lines so far account for
    std::uint64_t lastflush = 0;        // ns of the session
    std::size_t lastscreen = 0;         // the screen's hash at the last look
    bool answered = false;              // a poll has been answered
    readhooks::poll answer{};           // the last answer
    std::uint64_t run = 0;              // polls answered so since the last line
    bool runheld = false;               // one of them had a button held
    unsigned sincelook = 0;
    bool clocked = false;               // the clock has been read
    std::uint64_t seconds = 0;          // what it read last
    unsigned delays = 0;                // the program's delays since its last read
    std::unordered_map<std::string, std::uint64_t> left;  // what the session left under each name, as a bytedigest
    std::map<std::pair<std::uint64_t, std::size_t>, long> carried;  // each carried file's digest and size, and its number
    long nextid = 1;
};

constinit bool recording = false;
state* s = nullptr;  // while recording

std::uint64_t now()
{
    return s->clock() - s->origin;
}

void fail()
{
    std::fprintf(stderr, "tavrin: the recording %s cannot be written: recording stops\n", s->file.c_str());
    recording = false;
}

void hand()
{
    if (s->lines.empty())
        return;
    if (!s->out.write(s->lines))
        fail();
    s->lines.clear();
    s->unflushed = true;
}

void emit(std::string_view line)
{
    s->lines.append(line);
    s->lines += '\n';
    if (s->lines.size() >= handedat)
        hand();
}

// Milliseconds of the session from what the lines account for to t, now
// accounted for too; what is left of a millisecond goes to the next.
std::uint64_t elapse(std::uint64_t t)
{
    std::uint64_t ms = t > s->accounted ? (t - s->accounted) / nsperms : 0;
    s->accounted += ms * nsperms;
    return ms;
}

// The polls answered alike so far, lasting until t.
void endrun(std::uint64_t t)
{
    if (s->run == 0)
        return;
    std::uint64_t ms = elapse(t);
    emit("polls " + std::to_string(s->run) + (ms > 0 ? " " + std::to_string(ms) : ""));
    s->run = 0;
    s->runheld = false;
}

void endrun()
{
    endrun(now());
}

void flushnow(std::uint64_t t)
{
    hand();
    if (s->unflushed && recording && !s->out.flush())
        fail();
    s->unflushed = false;
    s->lastflush = t;
}

std::size_t screenhash()
{
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(vga::screen), sizeof vga::screen));
}

// Once a second: the run so far written unless the user is away, and
// everything flushed.
void look(std::uint64_t t)
{
    if (t - s->lastflush < flushevery)
        return;
    std::size_t screen = screenhash();
    if (s->runheld || screen != s->lastscreen)
        endrun(t);
    s->lastscreen = screen;
    flushnow(t);
}

// The file's bytes, up to the most a recording carries.
std::vector<std::uint8_t> wholefile(int fd)
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1 << 16];
    while (bytes.size() < recordingformat::largestcarry) {
        const std::size_t want = std::min(sizeof chunk, recordingformat::largestcarry - bytes.size());
        ssize_t n = ::pread(fd, chunk, want, off_t(bytes.size()));
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::uint64_t digest(const std::uint8_t* bytes, std::size_t n)
{
    filehooks::bytedigest d;
    d.add(bytes, n);
    return d.value();
}

// The number of a carried file of these bytes, carried here the first time.
long carry(const std::uint8_t* bytes, std::size_t n)
{
    auto key = std::make_pair(digest(bytes, n), n);
    if (auto found = s->carried.find(key); found != s->carried.end())
        return found->second;
    std::vector<std::uint8_t> packed;
    if (!zstream::deflate(bytes, n, packed))
        packed.clear();
    const long id = s->nextid++;
    emit("carry " + std::to_string(id) + " " + std::to_string(n));
    const std::string text = recordingformat::base64(packed.data(), packed.size());
    for (std::size_t at = 0; at < text.size(); at += recordingformat::dataline)
        emit("data " + text.substr(at, recordingformat::dataline));
    s->carried[key] = id;
    return id;
}

// One of the stroked fonts the program's data directory holds.
bool ownfont(const std::string& name)
{
    const std::string dir = datadirectory() + "/";
    return name.starts_with(dir) && name.find('/', dir.size()) == std::string::npos &&
           vga::isfontfile(name.c_str() + dir.size());
}

void stopatexit()
{
    stop();
}

}  // namespace

bool start(const std::string& file, std::uint64_t (*clock)(), std::string& error)
{
    static state kept;
    s = &kept;
    if (!s->out.open(file, error))
        return false;
    s->file = file;
    s->clock = clock;
    s->origin = clock();
    recording = true;
    emit("# Tavrin 3.1: a recorded session, replayed by tavrin-replay FILE and tavrin --play FILE");
    emit("recording " + std::to_string(recordingformat::version));
    flushnow(0);
    static bool registered = false;
    if (!registered)
        registered = std::atexit(stopatexit) == 0;
    return true;
}

bool on()
{
    return recording;
}

bool flush()
{
    if (recording) {
        const std::uint64_t t = now();
        endrun(t);
        flushnow(t);
    }
    return recording;
}

void stop()
{
    if (!recording)
        return;
    flush();
    if (!s->out.close())
        fail();
    recording = false;
}

void polled(const readhooks::poll& answer)
{
    s->delays = 0;
    if (!s->answered || !(answer == s->answer)) {
        endrun();
        const readhooks::poll before = s->answered ? s->answer : readhooks::poll{0, 0, 0};
        if (!s->answered || answer.x != before.x || answer.y != before.y)
            emit("move " + std::to_string(std::int16_t(answer.x)) + " " + std::to_string(std::int16_t(answer.y)));
        const std::string buttons = recordingformat::buttonlines(before.buttons, answer.buttons);
        if (!buttons.empty())
            s->lines += buttons;
        s->answer = answer;
        s->answered = true;
    }
    s->run++;
    s->runheld = s->runheld || answer.buttons != 0;
    if (++s->sincelook >= lookevery) {
        s->sincelook = 0;
        look(now());
    }
}

void waitingforkey()
{
    const std::uint64_t t = now();
    endrun(t);
    flushnow(t);
}

void keyed(int byte)
{
    s->delays = 0;
    if (std::uint64_t ms = elapse(now()))
        emit("wait " + std::to_string(ms));
    emit(recordingformat::keyline(byte));
}

void clock(std::uint64_t seconds)
{
    s->delays = 0;
    if (s->clocked && seconds == s->seconds)
        return;
    endrun();
    emit("clock " + std::to_string(seconds));
    s->clocked = true;
    s->seconds = seconds;
}

void delayed()
{
    s->delays++;
}

void opened(const char* name, int fd)
{
    s->delays = 0;
    endrun();
    if (fd < 0) {
        emit("read ! " + recordingformat::named(name));
        return;
    }
    const std::vector<std::uint8_t> bytes = wholefile(fd);
    auto left = s->left.find(name);
    if ((left != s->left.end() && left->second == digest(bytes.data(), bytes.size())) || ownfont(name)) {
        emit("read - " + recordingformat::named(name));
        return;
    }
    const long id = carry(bytes.data(), bytes.size());
    emit("read " + std::to_string(id) + " " + recordingformat::named(name));
}

void left(const char* name, std::uint64_t digest)
{
    s->left[name] = digest;
}

void served(const std::deque<session::request>& todo)
{
    if (todo.empty())
        return;
    endrun();
    for (session::request r : todo)
        emit(r == session::undo ? "undo" : "redo");
}

void posted(const std::string& name)
{
    endrun();
    emit("posted " + recordingformat::named(name));
}

void restored(const canvascopy::pixels& canvas)
{
    endrun();
    emit("restore " + std::to_string(carry(canvas.data(), canvas.size())));
}

void shot(const std::string& name)
{
    endrun();
    if (s->delays > 0)
        emit("delays " + std::to_string(s->delays));
    emit("shot " + name);
}

}  // namespace recorder
