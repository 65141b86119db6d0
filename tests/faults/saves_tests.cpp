// Saves that fail, chosen from the File menu as a user would: the file
// cannot be made, a write fails as on a full disk, or it cannot be put in
// place of the earlier one. Each time the user is told, the earlier file
// keeps every byte, no half-written file is left and the screen is as it
// was. In a read-only directory every way of saving behaves so.
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>

#include "aids/pngfile.h"
#include "core/loop.h"
#include "core/state.h"
#include "imagefile/pixeldump.h"
#include "tests/support/filefaults.h"
#include "frontends/replay/replay.h"
#include "tests/faults/conditions.h"
#include "tests/faults/faults.h"

namespace faults_test {
namespace {

using testing_support::readfile;
using testing_support::screen;
using testing_support::writefile;

// A 1 × 1 picture, the earlier contents of the file saved over.
const bytes earlier = {'0', 13, 10, '0', 13, 10, 0x2B};

const std::string filemenu = "move 20 27\nwait 60\n";
const std::string told = "wait 60\nshot ../message.png\n" + pressok();

std::string choose(int y)
{
    return "move 20 " + std::to_string(y) + "\nwait 20\ndown\nwait 30\nup\nwait 60\n";
}

std::set<std::string> names(const std::string& dir)
{
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        found.insert(entry.path().filename().string());
    return found;
}

void expecttold(const bytes& before)
{
    expectpopup("message.png", before, messagebox("cannot save file"), 151, 108, 1);
    std::filesystem::remove("../message.png");
}

enum fault { renaming, opening, writing };

using SaveFaults = withscreen;

TEST_F(SaveFaults, AFailedSaveTellsAndKeepsTheEarlierFile)
{
    if (asnobody())
        return;
    struct way {
        const char* name;
        std::string script;
    };
    const way ways[] = {
        {"Save", filemenu + choose(80) + told},
        {"Save As", filemenu + choose(95) + "type sub/pic.dat\nkey enter\n" + told},
    };
    std::filesystem::create_directory("sub");
    for (fault f : {renaming, opening, writing})
        for (const way& w : ways) {
            SCOPED_TRACE(std::string(w.name) + ", fault " + std::to_string(f));
            writefile("sub/pic.dat", earlier);
            std::strcpy(tavrin::savename, "sub/pic.dat");
            const bytes before = screen();
            {
                std::optional<readonlydir> locked;
                std::optional<filesizelimit> full;
                if (f == opening) {
                    locked.emplace("sub");
                    ASSERT_TRUE(locked->holds()) << "a read-only directory takes new files";
                }
                if (f == writing)
                    full.emplace(100'000);  // room for the save-unders, not for the canvas
                if (f == renaming)
                    filefaults::failnext(filefaults::rename);
                replay::begin(w.script);
                tavrin::search(tavrin::id::file);
            }
            filefaults::clear();
            expecttold(before);
            EXPECT_EQ(readfile("sub/pic.dat"), earlier);
            EXPECT_EQ(names("sub"), std::set<std::string>{"pic.dat"});
            EXPECT_TRUE(screen() == before);
            EXPECT_STREQ(tavrin::savename, "sub/pic.dat");
        }
}

TEST_F(SaveFaults, InAReadOnlyDirectoryEverySaveTellsAndTheCanvasStays)
{
    if (asnobody())
        return;
    struct way {
        const char* name;
        int command;  // the command that saves
        std::string script;
    };
    const way ways[] = {
        {"Save", tavrin::id::file, filemenu + choose(80) + told},
        {"Save As", tavrin::id::file, filemenu + choose(95) + "type new.dat\nkey enter\n" + told},
        {"Selective Save", tavrin::id::selectivesave, "wait 60\ntype part.dat\nkey enter\n" + told},
        {"Copy", tavrin::id::edit, "move 55 27\nwait 100\nmove 55 62\nwait 20\ndown\nwait 30\nup\n" + told},
    };
    writefile("pic.dat", earlier);
    const bytes clipboard = readfile("ccp.dat");
    const std::set<std::string> files = names(".");
    for (const way& w : ways) {
        SCOPED_TRACE(w.name);
        std::strcpy(tavrin::savename, "pic.dat");
        const bytes before = screen();
        {
            readonlydir locked(".");
            ASSERT_TRUE(locked.holds()) << "a read-only directory takes new files";
            replay::begin(w.script);
            tavrin::search(std::int16_t(w.command));
        }
        if (w.command == tavrin::id::edit) {  // told over the open Edit menu
            const rect box = messagebox("cannot save file");
            expectpopup("message.png", before, {40, 35, box.x2, box.y2}, 151, 108, 1);
            std::filesystem::remove("../message.png");
        } else {
            expecttold(before);
        }
        EXPECT_FALSE(std::filesystem::exists("../message.png"));
        EXPECT_TRUE(screen() == before);
        EXPECT_EQ(names("."), files);
        EXPECT_EQ(readfile("pic.dat"), earlier);
        EXPECT_EQ(readfile("ccp.dat"), clipboard);
    }
}

// The same for a picture kept as a PNG, saved as Save saves it. The menu's
// own save-under would take an injected write fault first, so the writer
// is called alone.
TEST_F(SaveFaults, AFailedPngSaveTellsAndKeepsTheEarlierFile)
{
    if (asnobody())
        return;
    std::filesystem::create_directory("sub");
    bytes earlierpng;  // a PNG of the program's, which a save may replace
    ASSERT_TRUE(pngfile::encode(picture{.width = 1, .height = 1, .pixels = {11}}, earlierpng));
    for (fault f : {renaming, opening, writing}) {
        SCOPED_TRACE("fault " + std::to_string(f));
        writefile("sub/pic.png", earlierpng);
        const bytes before = screen();
        {
            std::optional<readonlydir> locked;
            if (f == opening) {
                locked.emplace("sub");
                ASSERT_TRUE(locked->holds()) << "a read-only directory takes new files";
            }
            if (f != opening)
                filefaults::failnext(f == writing ? filefaults::write : filefaults::rename);
            replay::begin(told);
            tavrin::saveimage(100, 50, 635, 450, "sub/pic.png");
        }
        filefaults::clear();
        expecttold(before);
        EXPECT_EQ(readfile("sub/pic.png"), earlierpng);
        EXPECT_EQ(names("sub"), std::set<std::string>{"pic.png"});
        EXPECT_TRUE(screen() == before);
    }
}

}  // namespace
}  // namespace faults_test
