// The rest point and what hangs on it: the history taken, undo and redo
// asked for by the front end served, the picture's saved state and the
// title kept up to date, the recovery picture written, offered at start
// and written again when the process ends, the time-lapse's frames. And the aids' hooks attached to
// the machine's devices, from here, the file every program links.
#include "aids/session.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

#include "aids/desktopclip.h"
#include "aids/filenotes.h"
#include "aids/history.h"
#include "aids/opening.h"
#include "aids/picturefile.h"
#include "aids/pngnames.h"
#include "aids/recording.h"
#include "aids/recovery.h"
#include "aids/screentext.h"
#include "aids/seam.h"
#include "aids/sessionstate.h"
#include "aids/timelapse.h"
#include "machine/filehooks.h"
#include "machine/host.h"
#include "machine/mousedriver.h"

namespace session {

state current;
std::mutex guard;

namespace {

constexpr const char* product = "Tavrin 3.1";
constexpr std::size_t mostasked = 64;  // requests kept while the program is busy
constexpr std::uint64_t refresh = 30'000;  // ms between two writes of the recovery picture, at least
constexpr const char* recoveredname = "recovered";

state& s = current;
std::mutex askguard;
std::deque<request> asked;  // guarded by askguard

// Whether the canvas is modified, and the title that says so handed to the
// front end when it changed.
void assess()
{
    s.changed = !(s.name == s.savedname && s.base == s.saved) && !(s.name == s.startname && canvascopy::blank(s.base));
    if (s.name != s.recoveredunder)
        s.recovered = false;
    std::string t = title();
    if (t != s.shown) {
        s.shown = t;
        if (s.front.title)
            s.front.title(t);
    }
}

void start(const char* name)
{
    s.started = true;
    s.heldpolls = mousedriver::heldpolls();
    canvascopy::grab(s.base);
    s.saved = s.base;
    s.name = s.savedname = s.startname = name;
    filenotes::clear();
    assess();
    timelapse::rested(s.base);
}

// What the program did since the last proper rest: a step if the canvas
// changed, the saved picture if the named file was just read or written
// whole and held what a picture file of the canvas holds.
void take(const char* name)
{
    canvascopy::grab(s.now);
    if (s.now != s.base) {
        s.steps.record(s.base, s.now);
        s.base = s.now;
        s.unkept = true;
        timelapse::rested(s.base);
    }
    s.name = name;
    filenotes::content held;
    if (filenotes::take(s.name, held) && held.known && held.digest == picturefile::digest(s.base)) {
        s.saved = s.base;
        s.savedname = s.name;
        s.recovered = s.holdcopy = false;
    }
}

// Whether any was asked.
bool serve()
{
    std::deque<request> todo;
    {
        std::lock_guard lock(askguard);
        todo.swap(asked);
    }
    recording::served(todo);
    for (request r : todo)
        if (r == undo ? s.steps.undo(s.base) : s.steps.redo(s.base)) {
            canvascopy::show(s.base);
            s.unkept = true;
            timelapse::rested(s.base);
        }
    return !todo.empty();
}

// The recovery picture brought up to date: written when the canvas is
// modified and not yet in it, at most every 30 s unless the process ends;
// removed when the canvas is no longer modified, unless it came from an
// earlier run and was neither saved nor opened over since (undoing the
// Restore is no word to delete it).
void keepup(bool ending)
{
    if (!s.keeping)
        return;
    if (!s.changed) {
        if (!s.holdcopy)
            s.keeping->drop();
        return;
    }
    if (!s.unkept)
        return;
    std::uint64_t now = host::now();
    if (!ending && s.everkept && now >= s.lastkept && now - s.lastkept < refresh)
        return;
    if (s.keeping->keep(s.base)) {
        s.unkept = false;
        s.everkept = true;
        s.lastkept = now;
    } else if (!s.warned) {
        s.warned = true;
        std::fprintf(stderr, "tavrin: cannot keep the recovery picture in %s\n", s.keeping->where().c_str());
    }
}

void tell(const std::string& text)
{
    if (s.front.tell)
        s.front.tell(text);
    else
        std::fprintf(stderr, "tavrin: %s\n", text.c_str());
}

// A picture restored at start becomes one step; the title calls it
// "recovered" until it is saved.
void putback()
{
    s.steps.record(s.base, s.now);
    s.base = s.now;
    canvascopy::show(s.base);
    s.recovered = s.holdcopy = true;
    s.recoveredunder = s.name;
    s.unkept = true;
    assess();
    timelapse::rested(s.base);
}

// An earlier run's picture: asked about with the state unlocked, since the
// hook may wait for the user. Restore makes it one step and this run's own
// recovery picture, so it is never without a copy on disk. While a
// recording plays, the picture it restored is restored, and no other.
void offerearlier(std::unique_lock<std::mutex>& lock)
{
    if (recording::playing()) {
        if (recording::restored(false, s.now))
            putback();
        return;
    }
    std::string file;
    std::time_t when;
    if (!s.keeping || !s.keeping->earlier(file, when))
        return;
    choice c = keep;
    if (s.restorefirst) {
        c = restore;
    } else if (s.front.offer) {
        lock.unlock();
        c = s.front.offer(when);
        lock.lock();
    }
    if (c == discard) {
        s.keeping->discard(file);
        return;
    }
    if (c == keep || !picturefile::read(file, s.now)) {
        if (c == restore)
            tell("the recovery picture " + file + " cannot be read; it is kept");
        s.keeping->release(file);
        return;
    }
    recording::restored(true, s.now);
    putback();
    s.keeping->adopt(file);
    keepup(false);
}

// At the end of the process: the canvas as at the last rest, which no menu,
// dialog or unfinished drag can have touched.
void ending()
{
    std::lock_guard lock(guard);
    if (s.started)
        keepup(true);
}

}  // namespace

void forget()
{
    std::lock_guard lock(askguard);
    asked.clear();
}

void ask(request r)
{
    if (mousedriver::held() != 0)
        return;
    std::lock_guard lock(askguard);
    if (asked.size() < mostasked)
        asked.push_back(r);
}

unsigned rests()
{
    return s.rests;
}

std::string title()
{
    if (!s.started)
        return product;
    const std::string& shown = s.recovered && s.changed ? recoveredname : s.name;
    return std::string(product) + " \u2014 " + shown + (s.changed ? " *" : "");
}

bool rested(canvascopy::pixels& p)
{
    std::lock_guard lock(guard);
    if (!s.started)
        return false;
    p = s.base;
    return true;
}

void attach(const hooks& h)
{
    s.front = h;
}

void recoverto(const std::string& folder, bool restoreatstart)
{
    std::lock_guard lock(guard);
    s.keeping = std::make_unique<recovery::folder>(folder);
    s.restorefirst = restoreatstart;
    static bool registered = false;
    if (!registered)
        registered = std::atexit(ending) == 0;
}

}  // namespace session

// A rest is a pass start after a whole pass in which no poll found a button
// held: the program has finished whatever the last press began. A file read
// since the last rest without a press (one dropped on the window and opened
// by the program) is an action too.
void restpoint(const char* picturename)
{
    using namespace session;
    screentext::rested(vga::screen);
    std::unique_lock lock(guard);
    s.rests++;
    if (!s.started) {
        start(picturename);
        offerearlier(lock);
        return;
    }
    unsigned held = mousedriver::heldpolls();
    if (held != s.heldpolls) {
        s.heldpolls = held;
        s.active = true;
        forget();
        return;
    }
    bool moved = s.active || s.name != picturename || filenotes::any();  // the canvas, its name or the saved picture
    if (moved) {
        s.active = false;
        take(picturename);
    }
    if (serve() || moved)
        assess();
    keepup(false);
}

// ---- The aids attached to the machine ----
// A text stream read is the file posted to open and just read, a PNG's
// pixel dump, or the file as it is; one written under a PNG name is stored
// as a PNG. Every file read or put in place is noted, and the clipboard
// file kept together with the desktop clipboard. The program's reads are
// heard, and answered, for recorded sessions. (The texts written on the
// screen are kept only for a front end that asks: aids/screentext.h.)

namespace {

filehooks::reading readstream(const char* name, int fd, std::vector<std::uint8_t>& content, const char*& refusal)
{
    if (opening::served(name, content))
        return filehooks::reading::given;
    if (!pngnames::ispng(name))
        return filehooks::reading::asstored;
    refusal = pngnames::todump(fd, content);
    return refusal ? filehooks::reading::refused : filehooks::reading::given;
}

void noted(const filehooks::notice& n)
{
    filenotes::heard(n);
    desktopclip::heard(n);
}

[[maybe_unused]] const bool attached = [] {
    filehooks::watch(noted);
    filehooks::before(desktopclip::ahead);
    filehooks::translate({.read = readstream, .translates = pngnames::ispng, .store = pngnames::topng});
    recording::attach();
    return true;
}();

}  // namespace
