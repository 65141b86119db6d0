// The question's words: "house.dat in ~/Pictures/Tavrin, not saved since
// 21:50.", and the day too when it was not today.
#include "frontends/window/question.h"

#include <filesystem>

#include "aids/homefolder.h"

namespace question {

namespace {

namespace fs = std::filesystem;

// Both times are read in the local time zone, so "today" is the user's own calendar day and not
// the last 24 hours.
std::string when(std::time_t kept, std::time_t now)
{
    std::tm then{}, today{};
    localtime_r(&kept, &then);
    localtime_r(&now, &today);
    char text[64];
    // The year is compared as well, since the day of the year alone would match the same day a
    // year earlier. A picture kept at 21:50 on 3 March and asked about at 00:10 on the 4th shows
    // its date.
    bool sameday = then.tm_year == today.tm_year && then.tm_yday == today.tm_yday;
    std::strftime(text, sizeof text, sameday ? "%H:%M" : "%H:%M on %d %B %Y", &then);
    return text;
}

}  // namespace

std::string text(const session::kept& k, std::time_t now, const std::string& home)
{
    const std::string answers = ".\nKeep for later asks again at the next start, Discard deletes it.";
    const std::string restore = "Restore puts it on the canvas (Ctrl+Z takes it off again)";
    // Without a name and folder there is no file to speak of, so only the time is told and the
    // File > Save part is left out.
    if (k.name.empty() || k.folder.empty())
        return "When Tavrin ended at " + when(k.when, now) +
               ", the picture on its canvas had not been saved, and Tavrin kept it.\n\n" + restore + answers;
    // Joined first and split again after, so that a name with folders in it is shown properly:
    // "/p" and "sub/../house.dat" give house.dat in /p. This works on the text alone and does not
    // look at the disk.
    const fs::path whole = (fs::path(k.folder) / k.name).lexically_normal();
    const std::string file = whole.filename().string();
    return file + " in " + fromhome(whole.parent_path().string(), home) + ", not saved since " + when(k.when, now) +
           ".\n\nWhen Tavrin ended, the picture on its canvas had not been saved, and Tavrin kept it.\n\n" + restore +
           ", and File > Save then saves it as " + file + answers;
}

}  // namespace question
