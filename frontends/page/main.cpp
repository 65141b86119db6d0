// The page's entry, called by the page on the click that starts Tavrin: the
// page has mounted the program's folder and made it the current directory,
// and mounted the state folder (XDG_STATE_HOME) where recovery pictures go;
// its arguments ask for the session recorded, or a recording played. A file
// put in place counts as saved only once the browser's storage has it; the
// page tells its tabs' recovery pictures apart by Web Locks.
#include <string>

#include "aids/opening.h"
#include "aids/recovery.h"
#include "aids/screentext.h"
#include "aids/session.h"
#include "frontends/kit/frontend.h"
#include "frontends/page/clipboard.h"
#include "frontends/page/page.h"
#include "frontends/page/recordings.h"
#include "frontends/page/web.h"
#include "machine/storage.h"

namespace {

void title(const std::string& text)
{
    tavrin_title(text.c_str());
}

// The page asks in a dialog of its own, with a look at the picture; the
// program waits for the answer.
session::choice offer(const session::kept& k)
{
    return session::choice(tavrin_offer(double(k.when), k.name.c_str(), k.folder.c_str(), k.pixels));
}

void keeping(const std::string& picture)
{
    tavrin_keeping(picture.c_str());
}

bool keeps(const std::string& picture)
{
    return tavrin_keeps(picture.c_str()) != 0;
}

bool store(const char* written, const char* target)
{
    return tavrin_store(written, target) != 0;
}

// What became of a file the page posted, for its status line.
void opened(const std::string& name, bool bmp, const char* problem)
{
    tavrin_opened(name.c_str(), bmp, problem ? problem : "");
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    if (!recordings::start(argc, argv, error)) {
        tavrin_played(error.c_str());
        return 2;
    }
    storage::keepwith(store);
    session::attach({.title = title, .offer = offer, .keeping = keeping, .keeps = keeps});
    opening::heed(opened);
    session::recoverto(recovery::defaultfolder());
    clipboard::attach();
    screentext::watch();  // the screen is read out (frontends/page/spoken.h)
    title(session::title());
    web::start();
    return tavrin::main();
}
