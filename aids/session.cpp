// The rest point and what hangs on it: the history taken, undo and redo
// asked for by the front end served, the picture's saved state and the
// title kept up to date, the recovery picture written, offered at start
// and written again when the process ends, the time-lapse's frames. And the aids' hooks attached to
// the machine's devices, from here, the file every program links.
#include "aids/session.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

#include "aids/desktopclip.h"
#include "aids/dumpcodec.h"
#include "aids/filenotes.h"
#include "aids/history.h"
#include "aids/homefolder.h"
#include "aids/opening.h"
#include "aids/picturefile.h"
#include "aids/pngnames.h"
#include "aids/recording.h"
#include "aids/recovery.h"
#include "aids/replacing.h"
#include "aids/screentext.h"
#include "aids/seam.h"
#include "aids/sessionstate.h"
#include "aids/timelapse.h"
#include "machine/colours.h"
#include "machine/filehooks.h"
#include "machine/filenames.h"
#include "machine/host.h"
#include "machine/mousedriver.h"

namespace session {

state current;
std::mutex guard;

namespace {

namespace fs = std::filesystem;

constexpr const char* product = "Tavrin 3.1";
constexpr std::size_t mostasked = 64;  // requests kept while the program is busy
constexpr std::uint64_t refresh = 30'000;  // ms between two writes of the recovery picture, at least
constexpr const char* recoveredmark = " (recovered)";
constexpr std::size_t longestname = 29;  // the longest name the program keeps as its picture's

state& s = current;

// The requests asked for and not yet served, oldest first.
struct requests {
    std::array<request, mostasked> list;
    std::size_t count = 0;
};
std::mutex askguard;
requests asked;  // guarded by askguard
std::deque<request> serving;  // those being served at a rest, its room kept from rest to rest

// The title into out, whose room is kept from call to call.
void compose(std::string& out)
{
    out = product;
    if (!s.started)
        return;
    out += " \u2014 ";
    out += s.name;
    if (s.recovered && s.changed)
        out += recoveredmark;
    if (s.changed)
        out += " *";
}

// Whether the canvas is modified, and the title that says so handed to the
// front end when it changed. Called where the canvas, the picture's name or
// what was saved may have changed, since comparing the canvas costs a pass
// over it.
void assess()
{
    const bool assaved = s.savedknown && s.name == s.savedname && s.base == s.saved;
    s.changed = !assaved && !(s.name == s.startname && canvascopy::blank(s.base));
    if (s.name != s.recoveredunder)
        s.recovered = false;
    compose(s.composed);
    if (s.composed != s.shown) {
        s.shown = s.composed;
        if (s.front.title)
            s.front.title(s.shown);
    }
}

void start(const char* name)
{
    s.started = true;
    s.heldpolls = mousedriver::heldpolls();
    canvascopy::grab(s.base);
    canvascopy::looked();
    s.saved = s.base;
    s.name = s.savedname = s.startname = name;
    filenotes::clear();
    assess();
    timelapse::rested(s.base);
}

// Whether the canvas is a picture file read whole just as it shows it: the
// file's pixels at the top-left corner, white all round them. A picture
// smaller than the canvas is opened as much as one that fills it.
bool opened(const filenotes::content& held, const canvascopy::pixels& p)
{
    const dumpcodec::reading r = dumpcodec::header(held.start.data(), held.started);
    if (!held.known || held.placed || r.what != dumpcodec::fault::none || r.columns < 1 || r.rows < 1 ||
        r.columns > canvas::columns || r.rows > canvas::rows)
        return false;
    const int columns = int(r.columns), rows = int(r.rows);
    for (int y = 0; y < canvas::rows; y++)
        for (int x = y < rows ? columns : 0; x < canvas::columns; x++)
            if (p[std::size_t(y) * canvas::columns + std::size_t(x)] != white)
                return false;
    return held.digest == picturefile::digest(p, columns, rows);
}

void saved()
{
    s.saved = s.base;
    s.savedknown = true;
    s.savedname = s.name;
    s.recovered = s.holdcopy = false;
}

// What the program did since the last proper rest: a step if the canvas
// changed; the saved picture if the named file was just written whole with
// the canvas in it, or read whole as the canvas shows it; the restored
// picture once the program has read it. Only the rows the graphics library
// wrote are compared, and only those that changed copied, into the scratch
// and then into base.
void take(const char* name)
{
    int first, last;
    if (canvascopy::differs(s.base, first, last)) {
        canvascopy::grabrows(s.now, first, last);
        s.steps.record(s.base, s.now, first, last);
        canvascopy::grabrows(s.base, first, last);
        s.unkept = true;
        timelapse::rested(s.base);
    }
    canvascopy::looked();
    s.name = name;
    filenotes::content held;
    if (!s.restoring.empty() && filenotes::find(s.restoring, held) && !held.placed) {
        s.restoring.clear();
        s.savedknown = false;
        s.recovered = true;
        s.recoveredunder = s.name;
    } else if (filenotes::find(s.name, held) && held.known &&
               (held.placed ? held.digest == picturefile::digest(s.base) : opened(held, s.base))) {
        saved();
    }
    filenotes::clear();
}

// The requests asked for since the last rest; whether any changed the canvas.
bool serve()
{
    serving.clear();
    {
        std::lock_guard lock(askguard);
        serving.insert(serving.end(), asked.list.begin(), asked.list.begin() + std::ptrdiff_t(asked.count));
        asked.count = 0;
    }
    recording::served(serving);
    bool served = false;
    for (request r : serving)
        if (r == undo ? s.steps.undo(s.base) : s.steps.redo(s.base)) {
            canvascopy::show(s.base);
            s.unkept = served = true;
            timelapse::rested(s.base);
        }
    return served;
}

// Something the user must know: on stderr, and in the program's message box.
void tell(const std::string& text)
{
    std::fprintf(stderr, "tavrin: %s\n", text.c_str());
    opening::tell(text);
}

// The recovery picture brought up to date: written when the canvas is
// modified and not yet in it, at once the first time, then at most every
// 30 s unless the process ends;
// removed when the canvas is no longer modified, unless it came from an
// earlier run and was neither saved nor opened over since (undoing the
// Restore is no word to delete it, nor to write the canvas it was restored
// over in its place).
void keepup(bool ending)
{
    if (!s.keeping)
        return;
    if (!s.changed) {
        if (!s.holdcopy) {
            s.keeping->drop();
            s.everkept = false;  // the next change is kept at once, as the first was
        }
        return;
    }
    if (!s.unkept || (s.holdcopy && s.base == s.beforerestore))
        return;
    std::uint64_t now = host::now();
    if (!ending && s.everkept && now >= s.lastkept && now - s.lastkept < refresh)
        return;
    std::error_code failed;
    const recovery::note about{s.name, fs::current_path(failed).string()};
    if (s.keeping->keep(s.base, about)) {
        s.unkept = false;
        s.everkept = true;
        s.lastkept = now;
        return;
    }
    s.failedtokeep = true;
    if (!s.warned) {
        s.warned = true;
        tell("cannot keep a recovery copy in " + fromhome(s.keeping->where()));
    }
}

// The name under which the program is to open a restored picture, so that
// File > Save writes the picture it was: its own name when the program works
// in the same folder, else the shorter of its path from here and its whole
// path; the start-up name for a picture that had none the program can take.
std::string programname(const recovery::note& about)
{
    if (about.name.empty() || !plainname(about.name.c_str()))
        return s.startname;
    std::error_code failed;
    const fs::path here = fs::current_path(failed);
    const fs::path whole = (fs::path(about.folder) / about.name).lexically_normal();
    if (failed || about.folder.empty() || (fs::path(about.folder) == here && fs::path(about.name).is_relative()))
        return about.name;
    std::string relative = whole.lexically_relative(here).string(), absolute = whole.string();
    std::string shorter = !relative.empty() && relative.size() < absolute.size() ? relative : absolute;
    if (!plainname(shorter.c_str()) || shorter.size() > longestname)
        return s.startname;
    return shorter;
}

// The restored picture handed to the program to open under name, as Open
// opens a file, the picture before it kept for the step it becomes.
void handover(const std::string& name, const canvascopy::pixels& canvas)
{
    picture restored{.width = canvas::columns, .height = canvas::rows, .pixels = {canvas.begin(), canvas.end()}};
    s.restoring = name;
    opening::post(s.restoring, dumpcodec::encode(restored));
    s.beforerestore = s.base;
    s.holdcopy = true;
}

// An earlier run's picture: asked about with the state unlocked, since the
// hook may wait for the user. Restore hands it to the program to open under
// the picture's own name, as Open opens a file; it becomes one step, and
// this run's recovery picture takes its place once written, so that it is
// never without a copy on disk. While a recording plays, the picture it
// restored is handed over, and no other.
void offerearlier(std::unique_lock<std::mutex>& lock)
{
    if (recording::playing()) {
        canvascopy::pixels canvas{};
        if (recording::restored(false, canvas))
            handover(s.startname, canvas);
        return;
    }
    recovery::found f;
    if (!s.keeping || !s.keeping->earlier(f))
        return;
    choice c = keep;
    if (s.restorefirst) {
        c = restore;
    } else if (s.front.offer) {
        const kept k{.when = f.when,
                     .name = f.about.name,
                     .folder = f.about.folder,
                     .pixels = f.readable ? f.pixels.data() : nullptr};
        lock.unlock();
        c = s.front.offer(k);
        lock.lock();
    }
    if (c == discard) {
        s.keeping->discard(f.file);
        return;
    }
    if (c == keep || !f.readable) {
        if (c == restore)
            tell("the recovery picture cannot be read: it is kept");
        s.keeping->release(f.file);
        return;
    }
    recording::restored(true, f.pixels);
    handover(programname(f.about), f.pixels);
    s.keeping->takeover(f.file);
}

// At the end of the process: the canvas as at the last rest, which no menu,
// dialog or unfinished drag can have touched; saved, when a Save since put
// it in a file whole.
void ending()
{
    std::lock_guard lock(guard);
    if (!s.started)
        return;
    if (filenotes::placedholding(picturefile::digest(s.base))) {
        s.changed = false;
        s.holdcopy = false;
    }
    keepup(true);
}

}  // namespace

void forget()
{
    std::lock_guard lock(askguard);
    asked.count = 0;
}

void ask(request r)
{
    if (mousedriver::held() != 0)
        return;
    std::lock_guard lock(askguard);
    if (asked.count < mostasked)
        asked.list[asked.count++] = r;
}

unsigned rests()
{
    return s.rests;
}

std::string title()
{
    std::string t;
    compose(t);
    return t;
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
    s.keeping = std::make_unique<recovery::folder>(folder, recovery::neighbours{s.front.keeping, s.front.keeps});
    s.restorefirst = restoreatstart;
    static bool registered = false;
    if (!registered)
        registered = std::atexit(ending) == 0;
}

bool keepingfailed()
{
    std::lock_guard lock(guard);
    return s.failedtokeep;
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
    replacing::rested();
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
// as a PNG. A save is refused where it would replace a file the program
// could not read as the picture it shows. Every file read or put in place
// is noted, and the clipboard file kept together with the desktop
// clipboard. The program's reads are heard, and answered, for recorded
// sessions. (The texts written on the screen are kept only for a front end
// that asks: aids/screentext.h.)

namespace {

filehooks::reading readstream(const char* name, int fd, std::vector<std::uint8_t>& content, const char*& refusal)
{
    if (opening::served(name, content))
        return filehooks::reading::given;
    if (fd < 0 || !pngnames::ispng(name))
        return filehooks::reading::asstored;
    refusal = pngnames::todump(name, fd, content);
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
    filehooks::translate({.read = readstream,
                          .translates = pngnames::ispng,
                          .store = pngnames::topng,
                          .replacing = replacing::refusal});
    recording::attach();
    return true;
}();

}  // namespace
