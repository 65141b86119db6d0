// Every pop-up opened and closed as its command opens it while the
// save-under file cannot be made, cannot be written, or the whole current
// directory is read-only: each pop-up shows, draws only over what it covers,
// works, and leaves the screen exactly as it found it.
#include <filesystem>
#include <optional>

#include "core/loop.h"
#include "core/state.h"
#include "tests/support/filefaults.h"
#include "frontends/replay/replay.h"
#include "tests/faults/conditions.h"
#include "tests/faults/faults.h"

namespace faults_test {
namespace {

namespace id = tavrin::id;
using testing_support::readfile;
using testing_support::screen;

struct popup {
    const char* name;
    int command;        // the command that opens it
    rect area;          // what it covers
    int x, y, colour;   // a pixel of its frame
    std::string script; // takes the shot open.png while it is open, then closes it
};

const rect textentry = {150, 100, 400, 150};

std::vector<popup> popups()
{
    const std::string open = "wait 60\nshot ../open.png\n";
    return {
        {"File menu", id::file, {5, 40, 70, 140}, 6, 45, 7, "move 20 27\n" + open + "move 300 300\nwait 200\n"},
        {"Edit menu", id::edit, {40, 35, 85, 90}, 41, 40, 7, "move 55 27\n" + open + "move 300 300\nwait 200\n"},
        {"View", id::view, messagebox("Currently not available"), 151, 108, 1, open + pressok()},
        {"About", id::about, {200, 100, 450, 200}, 201, 108, 4, open + click(500, 300)},
        {"Choose Fonts", id::fonts, {200, 100, 405, 350}, 201, 108, 4, open + click(250, 160) + click(230, 337)},
        {"Filler", id::filler, {200, 150, 350, 200}, 201, 158, 6, open + click(225, 190)},
        {"Selective Save", id::selectivesave, textentry, 151, 108, 1, open + "key enter\nwait 100\n"},
        {"BMP import", id::bmp, textentry, 151, 108, 1, open + "key enter\nwait 100\n"},
        {"Text on the canvas", id::canvas, textentry, 151, 108, 1,
         "move 300 300\ndown\nwait 30\nup\n" + open + "key enter\nwait 100\n"},
        {"Open of a missing file", id::file, {5, 40, 70, 140}, 6, 45, 7,
         "move 20 27\n" + open + "move 20 60\nwait 20\ndown\nwait 30\nup\nwait 60\nshot ../entry.png\n"
         "type nosuch.dat\nkey enter\nwait 60\nshot ../message.png\n" + pressok()},
    };
}

// Runs every pop-up with its save-under failing in the way given (-1: not
// at all) and with the directory read-only or not.
void runall(int fault, bool readonly)
{
    for (const popup& p : popups()) {
        SCOPED_TRACE(p.name);
        const bytes before = screen();
        const bytes clipboard = readfile("ccp.dat");
        {
            std::optional<readonlydir> locked;
            if (readonly)
                locked.emplace(".");
            if (fault >= 0)
                filefaults::failnext(filefaults::op(fault));
            replay::begin(p.script);
            tavrin::fnc = tavrin::id::text;  // for the press on the canvas
            tavrin::search(std::int16_t(p.command));
        }
        filefaults::clear();
        EXPECT_TRUE(screen() == before);
        expectpopup("open.png", before, p.area, p.x, p.y, p.colour);
        if (std::filesystem::exists("../message.png")) {
            expectpopup("entry.png", before, textentry, 151, 108, 1);
            expectpopup("message.png", before, messagebox("file not found"), 151, 108, 1);
            std::filesystem::remove("../message.png");
        }
        EXPECT_EQ(readfile("ccp.dat"), clipboard);
        std::filesystem::remove("../open.png");
    }
}

using PopupFaults = withscreen;

TEST_F(PopupFaults, TheSaveUnderCannotBeMade)
{
    runall(filefaults::open, false);
}

TEST_F(PopupFaults, TheSaveUnderCannotBeWritten)
{
    runall(filefaults::write, false);
}

TEST_F(PopupFaults, TheDirectoryIsReadOnly)
{
    if (asnobody())
        return;
    ASSERT_TRUE(readonlydir(".").holds()) << "a read-only directory takes new files";
    runall(-1, true);
}

}  // namespace
}  // namespace faults_test
