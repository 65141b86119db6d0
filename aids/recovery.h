// Recovery pictures: the canvas kept in the user's state folder when the
// program ends with changes that were not saved, and refreshed while it
// runs, so that a crash loses little. Each run keeps its own file there,
// "recovery-<date>-<time>-<pid>.dat": the canvas in the program's picture
// format and, behind its end mark (aids/picturefile.h), the picture's name
// and the folder the program worked in. Like the folder, it is the user's
// alone (0600). Beside it lies a lock, "….lock", that the run holds while it
// runs; a picture whose lock nobody holds, or that has none, is one left by
// a run that has ended, offered at the next start.
#pragma once

#include <ctime>
#include <string>

#include "aids/canvascopy.h"

namespace recovery {

std::string defaultfolder();   // $XDG_STATE_HOME/tavrin, else ~/.local/state/tavrin; "" when neither can be named

// What a recovery picture says of the picture it keeps.
struct note {
    std::string name;    // as the program named it: what File > Save wrote to ("house.dat", "../x.png")
    std::string folder;  // the folder the program worked in, absolute
};

// A picture left by a run that has ended.
struct found {
    std::string file;
    std::time_t when = 0;         // when it was last kept
    bool readable = false;        // a whole picture, in pixels, with what its note says in about
    canvascopy::pixels pixels{};
    note about;
};

// Runs that share no locks with this one (the page's tabs, each with a file
// system of its own): the front end hears of this run's picture, by its
// file's last part, and says whether a run still going keeps another's.
struct neighbours {
    void (*keeping)(const std::string& picture) = nullptr;  // this run keeps its picture under that name from now on
    bool (*keeps)(const std::string& picture) = nullptr;    // whether a run still going keeps the picture of that name
};

class folder {
public:
    explicit folder(std::string path, neighbours others = {}) : path(std::move(path)), others(others) {}
    ~folder();
    folder(const folder&) = delete;
    folder& operator=(const folder&) = delete;

    // ---- This run's own picture ----
    bool keep(const canvascopy::pixels& p, const note& n);  // written safely; false (and nothing lost) if it cannot be
    void drop();                              // this run's picture removed, and the earlier one it took over
    const std::string& where() const { return path; }

    // ---- A picture left by an earlier run ----
    // The newest, held while it is decided on; false if there is none. What
    // ended runs left half-written is put in order first: a picture written
    // whole but not yet put in place is put there, the rest removed.
    bool earlier(found& f);
    void discard(const std::string& file);    // deleted, at the user's word
    void takeover(const std::string& file);   // restored: held until this run has kept a picture of its own, then removed
    void release(const std::string& file);    // kept for later: left as it is

private:
    bool ownname();                 // this run's name chosen and its lock taken
    struct remains;                 // what lies in the folder under one stem
    void tidy(const std::string& stem, remains& r);  // what an ended run left of its picture put in order
    std::string path;
    neighbours others;
    std::string own;                // this run's picture, "" until it has one
    int ownlock = -1;               // the lock held on it
    std::string offered;            // an earlier picture being decided on, or taken over
    int offeredlock = -1;
    bool offeredlockmade = false;   // its lock file was made to hold it, and goes with it
    bool tookover = false;          // the offered picture was restored
};

}  // namespace recovery
