// Saves the program refuses, chosen as a user would: a file the user may
// not write (by its mode, a link, a FIFO, a device) is kept and the user told
// "cannot save file"; a picture saved over one of the program's own file
// names is refused with "name in use by Tavrin" whether by Save As,
// Selective Save or a Save after Open. A save that goes through keeps the
// file's permission bits.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/loop.h"
#include "core/state.h"
#include "frontends/replay/replay.h"
#include "tests/faults/faults.h"

namespace faults_test {
namespace {

using testing_support::readfile;
using testing_support::screen;
using testing_support::writefile;

constexpr std::size_t canvasdump = 536 * 401 + 10;
const std::string filemenu = "move 20 27\nwait 60\n";
const std::string told = "wait 60\nshot ../message.png\n" + pressok();

std::string choose(int y)
{
    return "move 20 " + std::to_string(y) + "\nwait 20\ndown\nwait 30\nup\nwait 60\n";
}

std::string saveas(const std::string& name)
{
    return filemenu + choose(95) + "type " + name + "\nkey enter\n";
}

// The message box with this text was open over the screen as it was before,
// as wide as its text and no wider.
void expecttold(const char* text, const bytes& before)
{
    const rect box = messagebox(text);
    expectpopup("message.png", before, box, 151, 108, 1);
    bytes shot;
    int width = 0, height = 0;
    ASSERT_TRUE(testing_support::readpng("../message.png", shot, width, height));
    EXPECT_EQ(shot[108 * std::size_t(width) + std::size_t(box.x2 - 2)], 1) << "the box is narrower than \"" << text << "\"";
    std::filesystem::remove("../message.png");
}

unsigned modeof(const char* name)
{
    struct stat st;
    return ::lstat(name, &st) == 0 ? st.st_mode : 0;
}

using Refusals = withscreen;

TEST_F(Refusals, ASaveKeepsThePermissionBits)
{
    for (unsigned bits : {0600u, 0640u, 0664u}) {
        SCOPED_TRACE(bits);
        writefile("pic.dat", "0\r\n0\r\n+");
        ASSERT_EQ(::chmod("pic.dat", bits), 0);
        std::strcpy(tavrin::savename, "pic.dat");
        replay::begin(filemenu + choose(80) + "wait 100\n");
        tavrin::search(tavrin::id::file);
        EXPECT_EQ(readfile("pic.dat").size(), canvasdump);
        EXPECT_EQ(modeof("pic.dat") & 07777, bits);
    }
}

// Root included: it could write all of these, but a save must not.
TEST_F(Refusals, AFileThatMayNotBeWrittenIsKeptAndTold)
{
    const std::string earlier = "0\r\n0\r\n+";
    writefile("readonly.dat", earlier);
    ASSERT_EQ(::chmod("readonly.dat", 0444), 0);
    writefile("victim.dat", earlier);
    ASSERT_EQ(::symlink("victim.dat", "link.dat"), 0);
    ASSERT_EQ(::mkfifo("fifo.dat", 0644), 0);
    std::vector<const char*> targets = {"readonly.dat", "link.dat", "fifo.dat"};
    if (::mknod("null", S_IFCHR | 0666, makedev(1, 3)) == 0)  // the device /dev/null is
        targets.push_back("null");
    for (const char* name : targets) {
        SCOPED_TRACE(name);
        const unsigned mode = modeof(name);
        const bytes before = screen();
        replay::begin(saveas(name) + told);
        tavrin::search(tavrin::id::file);
        expecttold("cannot save file", before);
        EXPECT_EQ(modeof(name), mode);
        EXPECT_TRUE(screen() == before);
    }
    EXPECT_EQ(readfile("readonly.dat"), bytes(earlier.begin(), earlier.end()));
    EXPECT_EQ(readfile("victim.dat"), bytes(earlier.begin(), earlier.end()));
}

TEST_F(Refusals, TheProgramsOwnNamesAreRefused)
{
    const char* own[] = {"ta~temp.dat", "ccp.dat", "tavrin3.snd", "electron.bmp",
                         "rowmant.jhf", "small.jhf", "timesrb.jhf", "sub/ccp.dat"};
    std::filesystem::create_directory("sub");
    writefile("tavrin3.snd", "dde/");
    struct way {
        const char* name;
        std::int16_t id;
        std::string (*script)(const std::string&);
    };
    const way ways[] = {
        {"Save As", tavrin::id::file, saveas},
        {"Selective Save", tavrin::id::selectivesave,
         [](const std::string& name) { return "wait 60\ntype " + name + "\nkey enter\n"; }},
    };
    for (const way& w : ways)
        for (const char* name : own) {
            SCOPED_TRACE(std::string(w.name) + " " + name);
            const bytes earlier = readfile(name);
            const bytes before = screen();
            replay::begin(w.script(name) + told);
            tavrin::search(w.id);
            expecttold("name in use by Tavrin", before);
            EXPECT_TRUE(screen() == before);
            if (std::strcmp(name, "ta~temp.dat") != 0) {  // every pop-up writes that one
                EXPECT_EQ(readfile(name), earlier);
            }
            EXPECT_NE(readfile(name).size(), canvasdump);
        }

    // Open takes the name as the current one, told it is no picture; the Save after it is refused.
    const bytes before = screen();
    const std::string ok = "move 170 150\nwait 20\ndown\nwait 30\nup\nmove 20 27\nwait 200\n";  // at once back to File
    replay::begin(filemenu + choose(60) + "type tavrin3.snd\nkey enter\nwait 200\n" + ok + filemenu + choose(80) + told);
    tavrin::search(tavrin::id::file);
    tavrin::search(tavrin::id::file);
    EXPECT_STREQ(tavrin::savename, "tavrin3.snd");
    expecttold("name in use by Tavrin", before);
    EXPECT_EQ(readfile("tavrin3.snd"), bytes({'d', 'd', 'e', '/'}));
}

}  // namespace
}  // namespace faults_test
