// The reading of the screen the page shows, handed over as three texts
// (what is open, one text a line; the pressed tool; the colour's name) only
// when it changed, and the pointer's place on the page's asking.
#include "frontends/page/spoken.h"

#include <emscripten/emscripten.h>

#include <string>

#include "aids/readout.h"
#include "frontends/page/page.h"
#include "machine/mousedriver.h"

namespace spoken {

namespace {

const handover::snapshot* latest = nullptr;
readout::reading said;
bool first = true;

}  // namespace

void shown(const handover::snapshot& s)
{
    latest = &s;
    readout::reading now = readout::now(s.pixels);
    if (!first && now == said)
        return;
    first = false;
    said = now;
    std::string open;
    for (const std::string& line : now.open)
        open += (open.empty() ? "" : "\n") + line;
    tavrin_read(open.c_str(), now.tool.c_str(), readout::colourname(now.colour).c_str());
}

}  // namespace spoken

// Where the pointer is and what lies under it, for the page to say: "x 200, y 150 on the canvas, white".
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_where()
{
    static std::string where;
    int x, y;
    mousedriver::position(x, y);
    where = spoken::latest ? readout::where(x, y, spoken::latest->pixels) : "";
    return where.c_str();
}
