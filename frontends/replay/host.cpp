// The runner's side of the machine: a virtual clock that driver calls and
// delays move on, the script's commands applied as their time comes, keys
// queued for getch and speaker changes logged. Nothing here sleeps, and the
// clock leaps over rounds of polling in which nothing can happen. A
// recording is played read by read instead (aids/recording.h), the clock
// following the recorded session's time and the program's delays.
//
// The script is read as the run goes, one command ahead, and a second
// reading of it follows behind with the keys: of the keys that have arrived
// only their count is kept, and the bytes are taken from the script when the
// program reads them. The pointer's keys (frontends/kit/keypointer.h) are
// the pointer's or typed, as the moment they come decides; of those that
// went down only the typed ones are kept, by their number, until the keys
// reading passes them.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>

#include "aids/recording.h"
#include "aids/session.h"
#include "aids/timelapse.h"
#include "frontends/kit/endsignals.h"
#include "frontends/kit/keypointer.h"
#include "frontends/kit/presses.h"
#include "frontends/replay/desktop.h"
#include "frontends/replay/idle.h"
#include "frontends/replay/replay.h"
#include "frontends/replay/script.h"
#include "machine/graphics.h"
#include "machine/host.h"
#include "machine/mousedriver.h"
#include "machine/replace.h"

namespace replay {
namespace {

constexpr std::uint64_t stuckafter = 10 * 60 * 1000 * nsperms;  // a test still polling this long after its script is stuck

// The script as the run reads it.
struct reading {
    cursor commands;          // one command ahead of the run
    command current;          // the next command to take effect, while there is one
    bool more = false;
    cursor keys;              // behind it, at the keys the program has read
    command keyline;          // the keys command those keys came from
    std::size_t keyat = 0;    // and how many of its bytes are read
    std::uint64_t keysdown = 0;         // pointer's keys that went down
    std::uint64_t keyspassed = 0;       // of which the keys reading has passed
    std::deque<std::uint64_t> typed;    // the numbers of those typed, not yet passed

    explicit reading(const std::shared_ptr<const scripttext>& text) : commands(text), keys(text) {}
};

struct runner {
    std::unique_ptr<reading> script;
    std::uint64_t end = 0;          // script time after its last line
    unsigned pollus = 50;           // program time of a driver call, us
    bool endatlast = false;         // a test that never called begin must not end its process
    bool keeptones = false;         // the log kept in memory too, for tests
    bool leap = true;               // over quiet rounds of polling
    std::uint64_t steps = 0;        // millisecond steps made of the glide in progress
    int fromx = 0, fromy = 0;       // where that glide started
    int hostx = vga::width / 2, hosty = vga::height / 2;  // the host pointer as last given to the driver
    int held = 0;                   // buttons held by the script's down and up
    keypointer pointerkeys;         // the keyboard as a pointer
    presses keyclicks;              // its button, a click kept until the program saw it
    int keyheld = 0;                // the buttons it holds
    std::uint64_t clock = 0;        // program time, ns
    std::uint64_t keysarrived = 0;  // key bytes whose time has come
    std::uint64_t keysread = 0;     // of which the program has read
    unsigned sounding = 0;          // the speaker's frequency, 0 when silent
    std::FILE* tonefile = nullptr;
    int toneerror = 0;              // why the log could not be written
    bool failed = false;            // a shot or the tone log could not be written
    bool exact = false;             // a recording plays: its reads, not the script, drive the run and its clock
    unsigned pollsbefore = 0;       // the driver's polls when the run began
    bool warned = false;            // that a button came before the program first looked at its input
};

// Constant-initialised: the program's global mouse object calls the driver
// during static initialisation, before any constructor here could run. (No
// std::string or std::vector in it: not every compiler's library can
// constant-initialise them.)
constinit runner run;

std::vector<tonechange> logged;  // the speaker's changes kept with keeptones; untouched before main
std::string filmfile;            // where the time-lapse goes, if anywhere

[[noreturn]] void unreadable(const std::string& error)
{
    std::fprintf(stderr, "tavrin-replay: %s\n", error.c_str());
    std::_Exit(2);
}

bool finished()
{
    return !run.script || !run.script->more;
}

const command& current()
{
    return run.script->current;
}

// The next command into place. The script was read whole before the run, so
// only a script changed meanwhile can fail here.
void fetch()
{
    std::string error;
    run.script->more = run.script->commands.next(run.script->current, error);
    if (!error.empty())
        unreadable("the script changed while it ran: " + error);
}

std::uint64_t glidesteps(const command& c)
{
    return (c.span + nsperms - 1) / nsperms;
}

// When the next command, or the next step of a glide, takes effect.
std::uint64_t due()
{
    const command& c = current();
    if (c.what == command::glide)
        return c.at + std::min((run.steps + 1) * nsperms, c.span);
    return c.at;
}

// When the next command has taken full effect.
std::uint64_t done()
{
    return current().at + current().span;
}

void pointer(int x, int y)
{
    run.hostx = x;
    run.hosty = y;
    mousedriver::hostmove(x, y);
}

void buttons()
{
    mousedriver::hostbuttons(run.held | run.keyheld);
}

// One of the pointer's keys, as the window takes it when it comes.
void hostkey(const command& c)
{
    keypointer::effect e;
    if (c.pressed) {
        const std::uint64_t number = run.script->keysdown++;
        if (!run.pointerkeys.pressed(c.key, c.shift, false, e)) {
            run.script->typed.push_back(number);
            run.keysarrived += c.text.size();
        }
    }
    if (c.released) {
        keypointer::effect up;
        run.pointerkeys.released(c.key, up);
        e.release |= up.release;
    }
    keypointer::move(e, run.hostx, run.hosty);
    const std::uint64_t ms = run.clock / nsperms;
    if (e.press)
        run.keyheld = run.keyclicks.down(e.press, mousedriver::heldpolls(), ms);
    if (e.release)
        run.keyheld = run.keyclicks.up(e.release, mousedriver::heldpolls(), ms);
    buttons();
}

// A click of the pointer's keys let go once the program has seen it.
void letgo()
{
    if (!run.keyclicks.keeping())
        return;
    run.keyheld = run.keyclicks.letgo(mousedriver::heldpolls(), run.clock / nsperms);
    buttons();
}

void shot(const std::string& path)
{
    int error = writeshot(path.c_str());
    if (error == 0)
        return;
    std::fprintf(stderr, "tavrin-replay: cannot write the shot '%s': %s\n", path.c_str(), failurereason(error).c_str());
    run.failed = true;
}

// A button pressed or let go before the program's first poll is never seen
// by it: the start-up tune plays first, and only then does the program look
// at its input, at its main screen.
void early(const command& c)
{
    if (run.warned || mousedriver::polls() != run.pollsbefore)
        return;
    run.warned = true;
    std::fprintf(stderr,
                 "tavrin-replay: the button %s at %.0f ms comes before the program first looks at its input, at its "
                 "main screen once the start-up tune has played: the program does not see it (begin the script with "
                 "'wait 3500')\n",
                 c.pressed ? "pressed" : "let go", double(c.at) / nsperms);
}

// The desktop clipboard, as another program changes it and as Tavrin offers
// it; a file that cannot be read or written fails the run as a shot does.
void clipboard(const command& c)
{
    if (c.what == command::clipboardin) {
        if (std::string problem = desktop::putin(c.text); !problem.empty()) {
            std::fprintf(stderr, "tavrin-replay: clipboard-in cannot read '%s': %s\n", c.text.c_str(), problem.c_str());
            run.failed = true;
        }
        return;
    }
    bool offered = false;
    if (std::string problem = desktop::writeout(c.text, offered); !problem.empty()) {
        std::fprintf(stderr, "tavrin-replay: clipboard-out cannot write '%s': %s\n", c.text.c_str(), problem.c_str());
        run.failed = true;
    } else if (!offered) {
        std::fprintf(stderr, "tavrin-replay: clipboard-out: Tavrin offers nothing on the desktop clipboard; '%s' is not written\n",
                     c.text.c_str());
    }
}

void apply(const command& c)
{
    switch (c.what) {
    case command::move:
        pointer(c.x, c.y);
        break;
    case command::buttons:
        early(c);
        run.held = c.pressed ? run.held | c.bit : run.held & ~c.bit;
        buttons();
        break;
    case command::hostkey:
        hostkey(c);
        break;
    case command::keys:
        run.keysarrived += c.text.size();
        break;
    case command::shot:
        shot(c.text);
        recording::shot(c.text);
        break;
    case command::undo:
        session::ask(session::undo);
        break;
    case command::redo:
        session::ask(session::redo);
        break;
    case command::clipboardin:
    case command::clipboardout:
        clipboard(c);
        break;
    case command::glide:
    case command::pause:
        break;
    }
}

// A glide goes straight to its latest step that is due: the positions in
// between could not have been seen, as the program made no call meanwhile.
void glide(const command& c)
{
    if (run.steps == 0) {
        run.fromx = run.hostx;
        run.fromy = run.hosty;
    }
    std::uint64_t last = glidesteps(c);
    std::uint64_t k = run.clock >= c.at + c.span ? last : (run.clock - c.at) / nsperms;
    run.steps = k;
    double part = double(std::min(k * nsperms, c.span)) / double(c.span);
    pointer(run.fromx + int(std::lround((c.x - run.fromx) * part)),
            run.fromy + int(std::lround((c.y - run.fromy) * part)));
    if (k == last) {
        run.steps = 0;
        fetch();
    }
}

// Every command whose time has come, in order.
void takedue()
{
    while (!finished() && due() <= run.clock) {
        idle::commanded();
        if (current().what == command::glide) {
            glide(current());
        } else {
            apply(current());
            fetch();
        }
    }
}

void advance(std::uint64_t to)
{
    run.clock = std::max(run.clock, to);
    takedue();
}

// The next key byte that has arrived, from the keys reading of the script.
int nextkey()
{
    reading& r = *run.script;
    std::string error;
    while (r.keyat == r.keyline.text.size()) {
        r.keyat = 0;
        if (!r.keys.next(r.keyline, error))
            unreadable("the script changed while it ran: " + error);
        if (r.keyline.what == command::hostkey && r.keyline.pressed) {
            const std::uint64_t number = r.keyspassed++;
            if (!r.typed.empty() && r.typed.front() == number)
                r.typed.pop_front();
            else
                r.keyline.text.clear();
        } else if (r.keyline.what != command::keys) {
            r.keyline.text.clear();
        }
    }
    run.keysread++;
    return static_cast<unsigned char>(r.keyline.text[r.keyat++]);
}

[[noreturn]] void stuck(const char* why)
{
    std::fprintf(stderr, "replay: %s (program time %.3f ms, script over at %.3f ms)\n", why,
                 double(run.clock) / nsperms, double(run.end) / nsperms);
    std::abort();
}

// At the end of tavrin-replay, however it ends: the time-lapse written, the
// tone log closed, and a shot, a log, a film or a recovery picture that
// could not be written makes the run a failure.
void atend()
{
    if (session::keepingfailed())
        run.failed = true;
    if (!filmfile.empty()) {
        std::string error;
        if (!timelapse::write(filmfile, error)) {
            std::fprintf(stderr, "tavrin-replay: %s\n", error.c_str());
            run.failed = true;
        }
        filmfile.clear();
    }
    if (run.tonefile) {
        if (std::fclose(run.tonefile) != 0 && run.toneerror == 0)
            run.toneerror = errno;
        run.tonefile = nullptr;
    }
    if (run.toneerror != 0) {
        std::fprintf(stderr, "tavrin-replay: cannot write the tone log: %s\n", std::strerror(run.toneerror));
        run.failed = true;
    }
    if (run.failed) {
        std::fprintf(stderr, "tavrin-replay: the run is over, but not all it was to write was written\n");
        std::fflush(stderr);
        std::_Exit(2);
    }
}

// At a driver call, delay or key read: once the script is over, the run
// ends there (tavrin-replay) or the test is watched for being stuck.
void ending()
{
    if (endsignals::caught()) {  // as the close box ends the program
        closegraph();
        std::exit(1);
    }
    if (!finished() || run.exact)
        return;
    if (run.endatlast)
        std::exit(0);
    if (run.clock > run.end + stuckafter)
        stuck("the program is still running ten minutes after its script ended");
}

// The whole script read once before the run: its mistakes stop it before the
// program starts, and its length is known.
bool check(const std::shared_ptr<const scripttext>& text, std::uint64_t& end, std::string& error)
{
    cursor whole(text);
    if (!whole.skim(error))
        return false;
    end = whole.time();
    return true;
}

// The tone log, a regular file or a new one: a FIFO or a device under its
// name is refused before the run starts, never waited on.
std::FILE* openlog(const std::string& name, std::string& error)
{
    int fd = -1;
    int problem = openregular(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, fd);
    std::FILE* f = problem == 0 ? ::fdopen(fd, "w") : nullptr;
    if (problem == 0 && !f) {
        problem = errno;
        ::close(fd);
    }
    if (!f)
        error = "cannot write the tone log '" + name + "': " + failurereason(problem);
    return f;
}

bool arm(const std::shared_ptr<const scripttext>& text, const options& opts, std::string& error)
{
    std::uint64_t end = 0;
    if (!check(text, end, error))
        return false;
    if (opts.pollus < 1 || opts.pollus > 1'000'000) {
        error = "the poll time must be 1 to 1000000 microseconds";
        return false;
    }
    if (opts.leap && !idle::possible()) {
        error = "this runner cannot leap over quiet polling, its C library telling no call stacks: it must make every poll";
        return false;
    }
    std::FILE* tonefile = nullptr;
    if (!opts.tonesfile.empty() && !(tonefile = openlog(opts.tonesfile, error)))
        return false;
    if (run.tonefile)
        std::fclose(run.tonefile);
    run = runner{};
    logged.clear();
    run.script = std::make_unique<reading>(text);
    run.end = end;
    run.pollus = opts.pollus;
    run.endatlast = opts.endatlast;
    run.keeptones = opts.keeptones;
    run.leap = opts.leap;
    run.tonefile = tonefile;
    run.pollsbefore = mousedriver::polls();
    filmfile = opts.timelapse;
    if (!filmfile.empty())
        timelapse::start();
    desktop::start();
    idle::restart();
    fetch();
    static bool registered = false;
    if (opts.endatlast && !registered)
        registered = std::atexit(atend) == 0;
    return true;
}

}  // namespace

bool load(const std::string& text, const options& opts, std::string& error)
{
    return arm(std::make_shared<const scripttext>(text), opts, error);
}

// Opened without waiting and refused unless it is a regular file, so that a
// pipe cannot hang the runner before it starts.
bool loadfile(const std::string& path, const options& opts, std::string& error)
{
    int fd = -1;
    if (int problem = openregular(path.c_str(), O_RDONLY, fd)) {
        error = "cannot read the script '" + path + "': " + failurereason(problem);
        return false;
    }
    auto text = std::make_shared<const scripttext>(fd);
    std::error_code ignored;
    if (!opts.tonesfile.empty() && std::filesystem::equivalent(path, opts.tonesfile, ignored)) {
        error = "the tone log '" + opts.tonesfile + "' is the script itself";
        return false;
    }
    if (!arm(text, opts, error)) {
        if (error.starts_with("line "))
            error = path + ": " + error;
        return false;
    }
    return true;
}

// ---- A recording played: its reads drive the run ----
namespace {

void until(std::uint64_t ns)
{
    run.clock = std::max(run.clock, ns);
}

void playedshot(const std::string& name)
{
    shot(name);
    recording::shot(name);
}

// The recording played out ends the run as a script's last command does;
// one that parts from the program fails it.
[[noreturn]] void over(const char* why)
{
    if (!why)
        std::exit(0);
    std::fprintf(stderr, "tavrin-replay: %s\n", why);
    std::exit(2);
}

}  // namespace

bool loadrecording(const std::string& path, options opts, std::string& error)
{
    opts.leap = false;
    if (!load("", opts, error))
        return false;
    if (!recording::play(path, {.until = until, .shot = playedshot, .over = over}, error))
        return false;
    run.exact = true;
    return true;
}

void begin(const std::string& script, options opts)
{
    std::string error;
    opts.keeptones = true;
    if (!load(script, opts, error)) {
        std::fprintf(stderr, "replay::begin: %s\n", error.c_str());
        std::abort();
    }
    mousedriver::reset();
    mousedriver::hostbuttons(0);
}

double now()
{
    return double(run.clock) / nsperms;
}

const std::vector<tonechange>& tones()
{
    return logged;
}

}  // namespace replay

namespace host {

void drivercall()
{
    using namespace replay;
    ending();
    if (run.exact)
        return;
    std::uint64_t pollns = std::uint64_t(run.pollus) * 1000;
    if (run.script && run.leap && !run.keyclicks.keeping())
        run.clock += idle::leap(run.clock, finished() ? UINT64_MAX : due(), pollns) * pollns;
    advance(run.clock + pollns);
    letgo();
}

void wait(unsigned ms)
{
    replay::idle::activity();
    replay::ending();
    replay::advance(replay::run.clock + ms * replay::nsperms);
}

int key()
{
    using namespace replay;
    idle::activity();
    for (;;) {
        if (run.keysread < run.keysarrived)
            return nextkey();
        ending();
        if (finished())
            stuck("a key was read after the script's last key");
        advance(done());
    }
}

void tone(unsigned hz)
{
    using namespace replay;
    idle::activity();
    if (hz == run.sounding)
        return;
    run.sounding = hz;
    if (run.keeptones)
        logged.push_back({double(run.clock) / nsperms, hz});
    if (run.tonefile) {
        unsigned long long us = run.clock / 1000;
        std::fprintf(run.tonefile, "%llu.%03llu %u\n", us / 1000, us % 1000, hz);
        if (std::fflush(run.tonefile) != 0 && run.toneerror == 0)
            run.toneerror = errno;
    }
}

std::uint64_t now()
{
    replay::idle::activity();
    return replay::run.clock / replay::nsperms;
}

void graphics(bool) {}

void textclear() {}

}  // namespace host
