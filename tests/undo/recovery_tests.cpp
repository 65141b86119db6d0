// The recovery picture: kept by tavrin-replay --state-dir on Exit, on the
// close box and on SIGTERM when the canvas was modified, never when it was
// not and never without --state-dir; refreshed every 30 s of program time
// while modified; put back by --restore as one undoable step.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "aids/picturefile.h"
#include "aids/recovery.h"
#include "tests/undo/program.h"

namespace {

using namespace undotest;
using testing_support::bindir;
using testing_support::runreplay;
using testing_support::writefile;
namespace fs = std::filesystem;

// The recovery pictures in a folder.
std::vector<std::string> pictures(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code none;
    for (fs::directory_iterator e(folder, none), end; !none && e != end; e.increment(none))
        if (e->path().extension() == ".dat")
            found.push_back(e->path().string());
    return found;
}

// The one recovery picture in the folder, row by row as the canvas is cut out of a shot.
picture kept(const std::string& folder)
{
    auto found = pictures(folder);
    EXPECT_EQ(found.size(), 1u);
    canvascopy::pixels p{};
    std::string note;
    if (found.size() != 1 || !picturefile::read(found[0], p, &note))
        return {};
    return picture(p.begin(), p.end());
}

// tavrin-replay plays the start-up tune before the main loop polls.
const std::string aftertune = "wait 3500\n";

class Recovery : public program {
protected:
    std::string folder() const { return dir.path() + "/state"; }
    std::string twostrokes() const { return pick(tavrin::id::draw) + stroke + drag(300, 300, 400, 380); }
};

TEST_F(Recovery, KeptOnExitAndTheCloseBoxWhenModifiedOnly)
{
    struct {
        const char* how;
        std::string drawing, end;
        bool modified;
    } cases[] = {
        {"Exit", twostrokes(), fileitem(110), true},
        {"the close box", twostrokes(), press(631, 7), true},
        {"Exit, unmodified", "", fileitem(110), false},
        {"Exit, saved", twostrokes() + fileitem(80), fileitem(110), false},
        {"the script's end, undone to white", twostrokes() + undo + undo, "", false},
        {"the script's end", twostrokes(), "", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        fs::remove_all(folder());
        int code = runreplay(aftertune + c.drawing + "shot end.png\n" + c.end, "--state-dir state");
        EXPECT_EQ(code, c.end.empty() ? 0 : 1);
        if (c.modified)
            EXPECT_EQ(kept(folder()), shotcanvas("end.png"));
        else
            EXPECT_EQ(pictures(folder()), std::vector<std::string>{});
    }
}

TEST_F(Recovery, NoStateDirNoRecoveryFile)
{
    fs::create_directory("home");
    std::string script = aftertune + twostrokes() + fileitem(110);
    writefile("script.txt", script);
    std::string command = "HOME=" + dir.path() + "/home XDG_STATE_HOME=" + dir.path() + "/xdg " + bindir() +
                          "/tavrin-replay script.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_TRUE(fs::is_empty("home"));
    EXPECT_FALSE(fs::exists("xdg"));
    EXPECT_EQ(runreplay("", "--restore"), 2) << "--restore without --state-dir";
}

// The second stroke comes too soon after the first was kept to be kept at a
// rest; with the button then held for good nothing rests again, and only
// the end on SIGTERM can keep it.
TEST_F(Recovery, KeptOnSigterm)
{
    writefile("script.txt", aftertune + twostrokes() + "shot end.png\nmove 400 470\ndown\nwait 80000000\n");
    std::string program = bindir() + "/tavrin-replay";
    pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), "script.txt", "--state-dir", "state", "--every-poll", nullptr);
        _exit(127);
    }
    for (int k = 0; k < 500 && !fs::exists("end.png"); k++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    picture first = kept(folder());
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(first, shotcanvas("end.png")) << "the second stroke was kept before the end";
    EXPECT_EQ(kept(folder()), shotcanvas("end.png"));
}

// In-process: the picture kept at once, then at most every 30 s of program
// time; the run is cut short without ending the process, as a crash would.
TEST_F(Recovery, RefreshedEvery30sOfProgramTimeWhileModified)
{
    struct {
        double endms;
        bool both;  // both strokes in the picture, else only the first
    } cases[] = {{20000, false}, {29000, false}, {32000, true}, {60000, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.endms);
        SetUp();
        fs::remove_all(folder());
        session::recoverto(folder());
        // The first stroke is over at 180 ms of script time, the second at 310 ms.
        run(pick(tavrin::id::draw) + stroke + "shot one.png\n" + drag(300, 300, 400, 380) + "shot two.png\n" +
            "wait " + std::to_string(c.endms - 310) + "\n");
        EXPECT_EQ(kept(folder()), shotcanvas(c.both ? "two.png" : "one.png"));
        session::reset();
    }
}

TEST_F(Recovery, NeverWrittenWhileUnmodified)
{
    session::recoverto(folder());
    run(pick(tavrin::id::draw) + "wait 60000\n" + fileitem(47) + "wait 60000\n");
    EXPECT_FALSE(fs::exists(folder()));
    session::reset();
}

// Whatever a test starts, a recovery picture it keeps by default goes to the
// build's scratch home, never to the user's state folder.
TEST(RecoveryFolder, InTheSuiteIsTheBuildsScratchFolder)
{
    const fs::path scratch = fs::weakly_canonical(fs::path(bindir()) / ".." / "testhome");
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(fs::weakly_canonical(home), scratch);
    EXPECT_EQ(recovery::defaultfolder(), (scratch / "state" / "tavrin").string());
}

TEST_F(Recovery, RestoreAtStartIsOneUndoableStep)
{
    ASSERT_EQ(runreplay(aftertune + twostrokes() + "shot drawn.png\n" + press(631, 7), "--state-dir state"), 1);
    const picture drawn = shotcanvas("drawn.png");
    ASSERT_EQ(kept(folder()), drawn);
    ASSERT_EQ(runreplay(aftertune + "shot restored.png\n" + undo + "shot undone.png\n" + redo + "shot redone.png\n",
                        "--state-dir state --restore"),
              0);
    EXPECT_EQ(shotcanvas("restored.png"), drawn);
    EXPECT_EQ(shotcanvas("undone.png"), picture(536 * 401, 15));
    EXPECT_EQ(shotcanvas("redone.png"), drawn);
    EXPECT_EQ(kept(folder()), drawn) << "the restored picture, still not saved, is kept again";
    // Without --restore it is left for later, untouched.
    ASSERT_EQ(runreplay(aftertune + "shot later.png\n", "--state-dir state"), 0);
    EXPECT_EQ(shotcanvas("later.png"), picture(536 * 401, 15));
    EXPECT_EQ(kept(folder()), drawn);
}

}  // namespace
