// The rest point and what hangs on it: the history taken, undo and redo
// asked for by the front end served, the picture's saved state and the
// title kept up to date.
#include "platform/session.h"

#include <cstring>
#include <deque>
#include <mutex>

#include "platform/filenotes.h"
#include "platform/history.h"
#include "platform/mousedriver.h"
#include "platform/picturefile.h"
#include "platform/rest.h"

namespace session {

namespace {

constexpr const char* product = "Tavrin 3.1";
constexpr std::size_t mostasked = 64;  // requests kept while the program is busy

struct state {
    bool started = false;         // the first rest point has been reached
    unsigned heldpolls = 0;       // the driver's count of polls with a button held, at the last rest point
    bool active = false;          // a button was held since the last proper rest: something may have changed
    canvascopy::pixels base{};    // the canvas at the last proper rest
    canvascopy::pixels now{};     // scratch: the canvas as it is
    canvascopy::pixels saved{};   // the canvas as last saved or opened
    std::string name;             // what Save writes to, at the last rest
    std::string savedname;        // the name it was saved or opened under
    std::string startname;        // the name at start, under which a white canvas is new
    bool changed = false;         // base differs from what was saved or opened
    std::string shown;            // the title as last handed to the front end
    history steps{};
    hooks front;
};

state s;
std::mutex askguard;
std::deque<request> asked;  // guarded by askguard

void settle()
{
    s.changed = !(s.name == s.savedname && s.base == s.saved) && !(s.name == s.startname && canvascopy::blank(s.base));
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
    filenotes::take("");
    settle();
}

// What the program did since the last proper rest: a step if the canvas
// changed, the saved picture if the named file was just read or written.
void take(const char* name)
{
    canvascopy::grab(s.now);
    if (s.now != s.base) {
        s.steps.record(s.base, s.now);
        s.base = s.now;
    }
    s.name = name;
    if (filenotes::take(s.name) && picturefile::holds(s.name, s.base)) {
        s.saved = s.base;
        s.savedname = s.name;
    }
}

void serve()
{
    std::deque<request> todo;
    {
        std::lock_guard lock(askguard);
        todo.swap(asked);
    }
    for (request r : todo)
        if (r == undo ? s.steps.undo(s.base) : s.steps.redo(s.base))
            canvascopy::show(s.base);
}

void forget()
{
    std::lock_guard lock(askguard);
    asked.clear();
}

}  // namespace

void ask(request r)
{
    if (mousedriver::held() != 0)
        return;
    std::lock_guard lock(askguard);
    if (asked.size() < mostasked)
        asked.push_back(r);
}

std::string title()
{
    if (!s.started)
        return product;
    return std::string(product) + " \u2014 " + s.name + (s.changed ? " *" : "");
}

bool modified()
{
    return s.changed;
}

void attach(const hooks& h)
{
    s.front = h;
}

const history& steps()
{
    return s.steps;
}

void reset()
{
    hooks front = s.front;
    s = state{};
    s.front = front;
    forget();
}

}  // namespace session

// A rest is a pass start after a whole pass in which no poll found a button
// held: the program has finished whatever the last press began. A file read
// since the last rest without a press (one dropped on the window and opened
// by the program) is an action too.
void restpoint(const char* picturename)
{
    using namespace session;
    if (!s.started) {
        start(picturename);
        return;
    }
    unsigned held = mousedriver::heldpolls();
    if (held != s.heldpolls) {
        s.heldpolls = held;
        s.active = true;
        forget();
        return;
    }
    if (s.active || s.name != picturename || filenotes::any()) {
        s.active = false;
        take(picturename);
    }
    serve();
    settle();
}
