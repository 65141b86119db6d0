// The player. The line being answered, a run of polls or the bytes of a
// key line, is used up read by read; the lines between two reads (a
// pointer that moved, a button, a shot, a wait) are acted on when the next
// read comes. A read of another kind than the recording holds next, while
// a line is half used, or where the recording holds nothing of its kind,
// parts the two: a run of polls cannot end early, a key cannot be skipped.
// The reads that the recording notes only when something came (the clock's
// changes, undo served, a file posted, a picture restored) take
// what the recording holds next if it is theirs, and nothing otherwise.
#include "aids/playback.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "aids/recordingfile.h"
#include "aids/recordingformat.h"
#include "aids/zstream.h"
#include "machine/mousedriver.h"

namespace playback {

namespace {

using recordingformat::line;

constexpr std::uint64_t nsperms = 1'000'000;
constexpr std::size_t longestline = 65536;  // bytes, as a script's

// The lines of a recording as they come, the last one dropped when the
// recording was cut within it.
class lines {
public:
    bool open(const std::string& file, std::string& error) { return in.open(file, error); }

    bool next(std::string& out, std::string& error)
    {
        out.clear();
        for (;;) {
            if (pos == len) {
                long k = in.read(buffer.data(), buffer.size());
                if (k <= 0)
                    return false;
                pos = 0;
                len = std::size_t(k);
            }
            const char* start = buffer.data() + pos;
            const void* stop = std::memchr(start, '\n', len - pos);
            std::size_t n = stop ? std::size_t(static_cast<const char*>(stop) - start) : len - pos;
            out.append(start, n);
            pos += n;
            if (out.size() > longestline) {
                error = "line " + std::to_string(number + 1) + ": longer than " + std::to_string(longestline) + " bytes";
                return false;
            }
            if (stop) {
                pos++;
                number++;
                return true;
            }
        }
    }

    long number = 0;  // of the line last read

private:
    recordingfile::reader in;
    std::vector<char> buffer = std::vector<char>(1 << 16);
    std::size_t pos = 0, len = 0;
};

// The recording's lines parsed, carried files gathered on the way: the
// next line that is neither, once and again until it is taken.
class reading {
public:
    bool open(const std::string& file, std::string& error) { return text.open(file, error); }

    // The next line, nullptr at the end or at a mistake (error then says where).
    const line* peek(std::string& error)
    {
        while (!ahead) {
            std::string raw;
            if (!text.next(raw, error)) {
                if (error.empty())
                    finishcarry(true, error);
                return nullptr;
            }
            if (text.number == 1 && raw.starts_with("\xEF\xBB\xBF"))
                raw.erase(0, 3);
            line l;
            std::string problem;
            if (!recordingformat::parse(raw, l, problem)) {
                error = where() + problem;
                return nullptr;
            }
            if (l.what == line::nothing)
                continue;
            if (!started && l.what != line::recording) {
                error = where() + "a recording begins with 'recording " + std::to_string(recordingformat::version) + "'";
                return nullptr;
            }
            started = true;
            if (l.what == line::recording && l.count != recordingformat::version) {
                error = where() + "a recording of version " + std::to_string(l.count) + ", which this Tavrin does not know";
                return nullptr;
            }
            if (l.what == line::data) {
                if (!gathering) {
                    error = where() + "a data line that follows no carry";
                    return nullptr;
                }
                if (!recordingformat::unbase64(l.text, packed)) {
                    error = where() + "a data line that is not base64";
                    return nullptr;
                }
                if (packed.size() > recordingformat::packedbound(gatheredsize)) {
                    error = where() + "more data than carry " + std::to_string(gatheredid) + " can hold";
                    return nullptr;
                }
                continue;
            }
            if (!finishcarry(false, error))
                return nullptr;
            if (l.what == line::carry) {
                if (l.count > recordingformat::largestcarry) {
                    error = where() + "a carried file of more than " +
                            std::to_string(recordingformat::largestcarry >> 20) + " MB";
                    return nullptr;
                }
                gathering = true;
                gatheredid = l.id;
                gatheredsize = std::size_t(l.count);
                packed.clear();
                continue;
            }
            if (l.what == line::recording)
                continue;
            current = std::move(l);
            shown = raw.substr(0, 60);
            ahead = true;
        }
        return &current;
    }

    void take() { ahead = false; }
    bool begun() const { return started; }  // the first command, `recording`, has been read
    const std::string& text_ahead() const { return shown; }
    std::string where() const { return "line " + std::to_string(text.number) + ": "; }

    std::map<long, std::vector<std::uint8_t>> carried;

private:
    // The carry gathered so far, inflated. At the end of a recording cut
    // within its data lines, it is left out: nothing after it can use it.
    bool finishcarry(bool atend, std::string& error)
    {
        if (!gathering)
            return true;
        gathering = false;
        std::vector<std::uint8_t> bytes(gatheredsize);
        if (gatheredsize == 0 || zstream::inflate(packed.data(), packed.size(), bytes.data(), bytes.size())) {
            carried[gatheredid] = std::move(bytes);
            return true;
        }
        if (!atend)
            error = where() + "carry " + std::to_string(gatheredid) + " does not hold " + std::to_string(gatheredsize) +
                    " bytes";
        return atend;
    }

    lines text;
    bool started = false;
    bool ahead = false;
    line current;
    std::string shown;
    bool gathering = false;
    long gatheredid = 0;
    std::size_t gatheredsize = 0;
    std::vector<std::uint8_t> packed;
};

struct state {
    reading recorded;
    recording::player front;
    readhooks::poll answer{0, 320, 240};    // what the polls read, as the recording last said
    std::uint64_t runleft = 0, runcount = 0, runindex = 0;  // the run of polls being answered
    std::uint64_t runbase = 0, runspan = 0;  // when it began, and how long it lasts, ns
    std::string keys;                       // the key line being answered
    std::size_t keyat = 0;
    std::uint64_t accounted = 0;            // ns of the session the lines so far account for
    bool clocked = false;                   // the recording has said what the clock reads
    std::uint64_t seconds = 0;
    unsigned delays = 0;                    // the program's delays since its last read
    std::string message;                    // why the two parted
};

constinit std::atomic<bool> playing{false};
state* s = nullptr;

bool used()  // the line being answered is used up
{
    return s->runleft == 0 && s->keyat >= s->keys.size();
}

void over(const char* why)
{
    playing = false;
    if (s->front.over)
        s->front.over(why);
}

// The program and the recording part: reading is what the program did.
void part(const std::string& reading)
{
    s->message = s->recorded.where() + "the recording parts from the program, which " + reading + " where it holds '" +
                 s->recorded.text_ahead() + "'";
    over(s->message.c_str());
}

// The next line, or the end: the recording's end, or a mistake in it.
const line* next()
{
    std::string error;
    const line* l = s->recorded.peek(error);
    if (!l) {
        s->message = error;
        over(error.empty() ? nullptr : s->message.c_str());
    }
    return l;
}

// Without ending the play where the recording ends.
const line* ahead()
{
    std::string error;
    const line* l = s->recorded.peek(error);
    if (!l && !error.empty()) {
        s->message = error;
        over(s->message.c_str());
    }
    return l;
}

void until(std::uint64_t ns)
{
    if (s->front.until)
        s->front.until(ns);
}

// The lines that happen between reads: false when l is none of them.
bool between(const line& l)
{
    switch (l.what) {
    case line::move:
        s->answer.x = std::uint16_t(l.x);
        s->answer.y = std::uint16_t(l.y);
        mousedriver::hostmove(std::int16_t(s->answer.x), std::int16_t(s->answer.y));
        return true;
    case line::buttons:
        s->answer.buttons = std::uint16_t(l.pressed ? s->answer.buttons | l.bit : s->answer.buttons & ~l.bit);
        mousedriver::hostbuttons(s->answer.buttons);
        return true;
    case line::shot:
        if (s->front.shot)
            s->front.shot(l.text);
        return true;
    case line::wait:
        s->accounted += l.ms * nsperms;
        until(s->accounted);
        return true;
    default:
        return false;
    }
}

bool startrun()
{
    while (const line* l = next()) {
        if (l->what == line::polls) {
            s->runleft = s->runcount = l->count;
            s->runindex = 0;
            s->runbase = s->accounted;
            s->runspan = l->ms * nsperms;
            s->accounted += s->runspan;
            s->recorded.take();
            return true;
        }
        if (!between(*l)) {
            part("polls the mouse");
            return false;
        }
        s->recorded.take();
    }
    return false;
}

std::string basename(const std::string& name)
{
    std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A file open on bytes, for a reader to read as the file it opened.
int anonymous(const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::tmpfile();
    if (!f)
        return -1;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    int fd = written ? ::dup(::fileno(f)) : -1;
    std::fclose(f);
    if (fd >= 0)
        ::lseek(fd, 0, SEEK_SET);
    return fd;
}

// The carried file a line names, or nullptr, the play then parted.
const std::vector<std::uint8_t>* carried(long id)
{
    auto found = s->recorded.carried.find(id);
    if (found != s->recorded.carried.end())
        return &found->second;
    part("wants carry " + std::to_string(id) + ", which it does not hold");
    return nullptr;
}

// The line ahead when it is of kind what and the line being answered is used up.
const line* ahead(line::kind what)
{
    if (!used())
        return nullptr;
    const line* l = ahead();
    return l && l->what == what ? l : nullptr;
}

}  // namespace

bool check(const std::string& file, std::string& error)
{
    reading whole;
    if (!whole.open(file, error))
        return false;
    while (whole.peek(error))
        whole.take();
    if (error.empty() && !whole.begun())
        error = "'" + file + "' is not a recording: it does not begin with 'recording " +
                std::to_string(recordingformat::version) + "'";
    return error.empty();
}

bool isrecording(const std::string& file)
{
    reading first;
    std::string error;
    if (!first.open(file, error))
        return false;
    first.peek(error);
    return first.begun();
}

bool start(const std::string& file, const recording::player& p, std::string& error)
{
    static std::unique_ptr<state> kept;
    kept = std::make_unique<state>();
    s = kept.get();
    s->front = p;
    if (!s->recorded.open(file, error))
        return false;
    playing = true;
    return true;
}

bool on()
{
    return playing;
}

void polled(readhooks::poll& answer)
{
    if (s->runleft == 0) {
        if (s->keyat < s->keys.size()) {
            part("polls the mouse");
            return;
        }
        if (!startrun())
            return;
    }
    s->runindex++;
    s->runleft--;
    until(s->runspan == 0 ? s->runbase
                          : s->runbase + std::uint64_t(double(s->runspan) * double(s->runindex) / double(s->runcount)));
    answer = s->answer;
    s->delays = 0;
}

bool key(int& byte)
{
    if (s->keyat < s->keys.size()) {
        byte = static_cast<unsigned char>(s->keys[s->keyat++]);
        s->delays = 0;
        return true;
    }
    if (s->runleft > 0) {
        part("reads a key");
        return false;
    }
    while (const line* l = next()) {
        if (l->what == line::keys) {
            s->keys = l->text;
            s->keyat = 0;
            s->recorded.take();
            return key(byte);
        }
        if (!between(*l)) {
            part("reads a key");
            return false;
        }
        s->recorded.take();
    }
    return false;
}

void clock(std::uint64_t& seconds)
{
    s->delays = 0;
    if (const line* l = ahead(line::clock)) {
        s->seconds = l->count;
        s->clocked = true;
        s->recorded.take();
    }
    if (!playing)
        return;
    if (!s->clocked) {
        part("reads the clock");
        return;
    }
    seconds = s->seconds;
}

// A shot the recorded run took after some of the program's delays.
void delayed()
{
    s->delays++;
    const line* l = ahead(line::delays);
    if (!l || l->count != s->delays)
        return;
    s->recorded.take();
    while ((l = ahead(line::shot))) {
        between(*l);
        s->recorded.take();
    }
}

filehooks::finding find(const char* name, int& fd)
{
    const std::string opening = std::string("opens '") + name + "'";
    if (!used()) {
        part(opening);
        return filehooks::finding::asitlies;
    }
    const line* l = next();
    if (!l)
        return filehooks::finding::asitlies;
    if (l->what != line::read || basename(l->text) != basename(name)) {
        part(opening);
        return filehooks::finding::asitlies;
    }
    const long id = l->id;
    s->recorded.take();
    s->delays = 0;
    if (id == recordingformat::asitlies)
        return filehooks::finding::asitlies;
    if (id == recordingformat::nofile)
        return filehooks::finding::none;
    const std::vector<std::uint8_t>* bytes = carried(id);
    if (!bytes)
        return filehooks::finding::asitlies;
    fd = anonymous(*bytes);
    if (fd >= 0)
        return filehooks::finding::given;
    part(opening + ", and no file can be made to hold what the recorded one held");
    return filehooks::finding::asitlies;
}

void served(std::deque<session::request>& todo)
{
    todo.clear();
    for (const line* l; (l = ahead(line::undo)) || (l = ahead(line::redo));) {
        todo.push_back(l->what == line::undo ? session::undo : session::redo);
        s->recorded.take();
    }
}

bool posted(std::string& name)
{
    const line* l = ahead(line::posted);
    if (!l)
        return false;
    name = l->text;
    s->recorded.take();
    return true;
}

bool restored(canvascopy::pixels& canvas)
{
    const line* l = ahead(line::restore);
    if (!l)
        return false;
    const long id = l->id;
    s->recorded.take();
    const std::vector<std::uint8_t>* bytes = carried(id);
    if (!bytes)
        return false;
    if (bytes->size() != canvas.size()) {
        part("restores a picture, which carry " + std::to_string(id) + " is not");
        return false;
    }
    std::copy(bytes->begin(), bytes->end(), canvas.begin());
    return true;
}

}  // namespace playback
