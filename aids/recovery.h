// Recovery pictures: the canvas kept in the user's state folder when the
// program ends with changes that were not saved, and refreshed while it
// runs, so that a crash loses little. Each run keeps its own file there,
// "recovery-<date>-<time>-<pid>.dat" in the program's picture format, with a
// lock beside it that the run holds; a picture whose lock nobody holds is
// one left by an earlier run, offered at the next start.
#pragma once

#include <ctime>
#include <string>

#include "aids/canvascopy.h"

namespace recovery {

std::string defaultfolder();   // $XDG_STATE_HOME/tavrin, else ~/.local/state/tavrin; "" when neither can be named

class folder {
public:
    explicit folder(std::string path) : path(std::move(path)) {}
    ~folder();
    folder(const folder&) = delete;
    folder& operator=(const folder&) = delete;

    // ---- This run's own picture ----
    bool keep(const canvascopy::pixels& p);   // written safely; false (and nothing lost) if it cannot be
    void drop();                              // this run's picture removed, if there is one
    bool kept() const { return !own.empty(); }
    const std::string& where() const { return path; }

    // ---- A picture left by an earlier run ----
    bool earlier(std::string& file, std::time_t& when);  // the newest, held while it is decided on; false if none
    void discard(const std::string& file);               // deleted, at the user's word
    void adopt(const std::string& file);                 // now this run's: replaced by its next keep, removed by its drop
    void release(const std::string& file);               // kept for later: left as it is

private:
    bool ownname();       // this run's name chosen and its lock taken
    std::string path;
    std::string own;      // this run's picture, "" until it has one
    int ownlock = -1;     // the lock held on it
    std::string offered;  // an earlier picture being decided on
    int offeredlock = -1;
};

}  // namespace recovery
