// The runner's side of the machine: a virtual clock that driver calls and
// delays move on, the script's commands applied as their time comes, keys
// queued for getch and speaker changes logged. Nothing here sleeps.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/mousedriver.h"
#include "platform/replay/replay.h"
#include "platform/replay/script.h"

namespace replay {
namespace {

constexpr std::uint64_t stuckafter = 10 * 60 * 1000 * nsperms;  // a test still polling this long after its script is stuck

struct runner {
    script armed;
    unsigned pollus = 50;           // program time of a driver call, us
    bool endatlast = false;         // a test that never called begin must not end its process
    std::size_t next = 0;           // the next command to take effect
    std::uint64_t steps = 0;        // millisecond steps made of the glide in progress
    int fromx = 0, fromy = 0;       // where that glide started
    int hostx = vga::width / 2, hosty = vga::height / 2;  // the host pointer as last given to the driver
    int held = 0;                   // buttons held
    std::uint64_t clock = 0;        // program time, ns
    std::vector<char> keys;         // keys that have arrived, read up to keyat
    std::size_t keyat = 0;
    unsigned sounding = 0;          // the speaker's frequency, 0 when silent
    std::vector<tonechange> log;
    std::FILE* tonefile = nullptr;
};

// Constant-initialised: the program's global mouse object calls the driver
// during static initialisation, before any constructor here could run. (No
// std::string in it: not every compiler can constant-initialise one.)
constinit runner run;

bool finished()
{
    return run.next == run.armed.commands.size();
}

std::uint64_t glidesteps(const command& c)
{
    return (c.span + nsperms - 1) / nsperms;
}

// When the next command, or the next step of a glide, takes effect.
std::uint64_t due()
{
    const command& c = run.armed.commands[run.next];
    if (c.what == command::glide)
        return c.at + std::min((run.steps + 1) * nsperms, c.span);
    return c.at;
}

// When the next command has taken full effect.
std::uint64_t done()
{
    const command& c = run.armed.commands[run.next];
    return c.at + c.span;
}

void pointer(int x, int y)
{
    run.hostx = x;
    run.hosty = y;
    mousedriver::hostmove(x, y);
}

void apply(const command& c)
{
    switch (c.what) {
    case command::move:
        pointer(c.x, c.y);
        break;
    case command::buttons:
        run.held = c.pressed ? run.held | c.bit : run.held & ~c.bit;
        mousedriver::hostbuttons(run.held);
        break;
    case command::keys:
        if (run.keyat == run.keys.size())
            run.keys.clear(), run.keyat = 0;
        run.keys.insert(run.keys.end(), c.text.begin(), c.text.end());
        break;
    case command::shot:
        if (!writeshot(c.text.c_str()))
            std::fprintf(stderr, "tavrin-replay: cannot write the shot '%s'\n", c.text.c_str());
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
        run.next++;
    }
}

// Every command whose time has come, in order.
void takedue()
{
    while (!finished() && due() <= run.clock) {
        const command& c = run.armed.commands[run.next];
        if (c.what == command::glide) {
            glide(c);
        } else {
            run.next++;
            apply(c);
        }
    }
}

void advance(std::uint64_t to)
{
    run.clock = std::max(run.clock, to);
    takedue();
}

[[noreturn]] void stuck(const char* why)
{
    std::fprintf(stderr, "replay: %s (program time %.3f ms, script over at %.3f ms)\n", why,
                 double(run.clock) / nsperms, double(run.armed.end) / nsperms);
    std::abort();
}

// At a driver call, delay or key read: once the script is over, the run
// ends there (tavrin-replay) or the test is watched for being stuck.
void ending()
{
    if (!finished())
        return;
    if (run.endatlast) {
        if (run.tonefile)
            std::fclose(run.tonefile);
        std::exit(0);
    }
    if (run.clock > run.armed.end + stuckafter)
        stuck("the program is still running ten minutes after its script ended");
}

}  // namespace

bool load(const std::string& text, const options& opts, std::string& error)
{
    script parsed;
    if (!parse(text, parsed, error))
        return false;
    if (opts.pollus < 1 || opts.pollus > 1'000'000) {
        error = "the poll time must be 1 to 1000000 microseconds";
        return false;
    }
    std::FILE* tonefile = nullptr;
    if (!opts.tonesfile.empty() && !(tonefile = std::fopen(opts.tonesfile.c_str(), "w"))) {
        error = "cannot write the tone log '" + opts.tonesfile + "'";
        return false;
    }
    if (run.tonefile)
        std::fclose(run.tonefile);
    run = runner{};
    run.armed = std::move(parsed);
    run.pollus = opts.pollus;
    run.endatlast = opts.endatlast;
    run.tonefile = tonefile;
    return true;
}

void begin(const std::string& script, options opts)
{
    std::string error;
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
    return run.log;
}

}  // namespace replay

namespace host {

void drivercall()
{
    replay::ending();
    replay::advance(replay::run.clock + std::uint64_t(replay::run.pollus) * 1000);
}

void wait(unsigned ms)
{
    replay::ending();
    replay::advance(replay::run.clock + ms * replay::nsperms);
}

int key()
{
    using namespace replay;
    for (;;) {
        if (run.keyat < run.keys.size())
            return static_cast<unsigned char>(run.keys[run.keyat++]);
        ending();
        if (finished())
            stuck("a key was read after the script's last key");
        advance(done());
    }
}

void tone(unsigned hz)
{
    using namespace replay;
    if (hz == run.sounding)
        return;
    run.sounding = hz;
    run.log.push_back({double(run.clock) / nsperms, hz});
    if (run.tonefile) {
        unsigned long long us = run.clock / 1000;
        std::fprintf(run.tonefile, "%llu.%03llu %u\n", us / 1000, us % 1000, hz);
        std::fflush(run.tonefile);
    }
}

std::uint64_t now()
{
    return replay::run.clock / replay::nsperms;
}

void graphics(bool) {}

void textclear() {}

}  // namespace host
