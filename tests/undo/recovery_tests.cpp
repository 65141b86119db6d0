// The recovery picture: kept by tavrin-replay --state-dir on Exit, on the
// close box and on SIGTERM when the canvas was modified, never when it was
// not and never without --state-dir; refreshed every 30 s of program time
// while modified; put back by --restore as one undoable step.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// File > Save as the last thing the script does: the run ends before the
// program rests again.
const std::string savenow = "move 20 27\ndown\nwait 20\nup\nwait 30\nmove 20 80\ndown\nwait 20\nup\n";
const std::string pressok = "move 170 150\ndown\nwait 20\nup\nwait 150\n";

unsigned modeof(const std::string& name)
{
    struct stat st;
    return ::lstat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A recovery picture of the canvas p, as a run that has ended left it, under stem.
void plant(const std::string& stem, const picture& p, const std::string& tail = ".dat")
{
    canvascopy::pixels pixels{};
    std::copy(p.begin(), p.end(), pixels.begin());
    ASSERT_TRUE(picturefile::write(stem + ".tmp", pixels));
    fs::rename(stem + ".tmp", stem + tail);
}

// The canvas, white with a black square somewhere.
picture square(int at)
{
    picture p(536 * 401, 15);
    for (int y = at; y < at + 20; y++)
        for (int x = at; x < at + 20; x++)
            p[std::size_t(y) * 536 + std::size_t(x)] = 0;
    return p;
}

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
        {"the script's end at once after a Save", twostrokes() + savenow, "", false},
        {"Exit, a smaller picture opened", fileitem(60, "type small.dat\nkey enter\n"), fileitem(110), false},
    };
    writefile("small.dat", std::string("9\r\n9\r\n") + std::string(100, char(28 + 4)));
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

// The picture keeps its name and folder: after a Restore, File > Save writes
// the picture it was, where it was, however far from it the next run works.
TEST_F(Recovery, RestoreNamesThePictureAndASaveWritesIt)
{
    const std::string named = fileitem(95, "type house.dat\nkey enter\n");
    ASSERT_EQ(runreplay(aftertune + named + twostrokes() + "shot drawn.png\n" + press(631, 7), "--state-dir state"), 1);
    const picture drawn = shotcanvas("drawn.png");
    auto found = pictures(folder());
    ASSERT_EQ(found.size(), 1u);
    canvascopy::pixels p{};
    std::string note;
    ASSERT_TRUE(picturefile::read(found[0], p, &note));
    EXPECT_NE(note.find("house.dat"), std::string::npos) << note;
    EXPECT_NE(note.find(dir.path()), std::string::npos) << note;

    fs::copy_file(found[0], "again.dat");
    ASSERT_EQ(runreplay(aftertune + fileitem(80), "--state-dir state --restore"), 0);
    ASSERT_TRUE(picturefile::read("house.dat", p));
    EXPECT_EQ(picture(p.begin(), p.end()), drawn);
    EXPECT_FALSE(fs::exists("tempo.dat"));
    EXPECT_EQ(pictures(folder()), std::vector<std::string>{}) << "saved, the picture is no longer kept";

    // From a folder below: the picture is named by the way up to it.
    fs::copy_file("again.dat", found[0]);
    fs::remove("house.dat");
    fs::create_directory("below");
    fs::current_path("below");
    ASSERT_EQ(runreplay(aftertune + fileitem(80), "--state-dir ../state --restore"), 0);
    fs::current_path(dir.path());
    ASSERT_TRUE(picturefile::read("house.dat", p));
    EXPECT_EQ(picture(p.begin(), p.end()), drawn);
    EXPECT_FALSE(fs::exists("below/house.dat"));
}

// The pictures and their locks are the user's alone whatever the umask, a
// lock is never opened through a link, and looking at the pictures of
// ended runs leaves no lock file behind.
TEST_F(Recovery, PicturesAreTheUsersAloneAndLookingLeavesNothing)
{
    const mode_t mask = ::umask(0);
    int code = runreplay(aftertune + twostrokes() + press(631, 7), "--state-dir state");
    ::umask(mask);
    ASSERT_EQ(code, 1);
    auto found = pictures(folder());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(modeof(found[0]), 0600u);
    EXPECT_EQ(modeof(found[0].substr(0, found[0].size() - 4) + ".lock"), 0600u);
    EXPECT_EQ(modeof(folder()), 0700u);

    fs::remove_all(folder());
    fs::create_directory(folder());
    for (int k = 1; k <= 3; k++)
        plant(folder() + "/recovery-20200101-00000" + std::to_string(k) + "-1", square(10 * k));
    ASSERT_EQ(::symlink((dir.path() + "/planted").c_str(), (folder() + "/recovery-20200101-000003-1.lock").c_str()), 0);
    ASSERT_EQ(runreplay(aftertune + "shot later.png\n", "--state-dir state"), 0);
    EXPECT_FALSE(fs::exists("planted")) << "a lock was opened through a link";
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder()))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"recovery-20200101-000001-1.dat", "recovery-20200101-000002-1.dat",
                                              "recovery-20200101-000003-1.dat", "recovery-20200101-000003-1.lock"}));
}

// A run killed while writing its picture leaves a new version under a
// temporary name, whole or cut short, and a write that failed an empty lock:
// the next start puts a whole version in place and offers it, and removes
// the rest.
TEST_F(Recovery, WhatAnEndedRunLeftHalfWrittenIsPutInOrder)
{
    fs::create_directory(folder());
    const std::string whole = folder() + "/recovery-20200101-000001-1", cut = folder() + "/recovery-20200101-000002-2";
    plant(whole, square(50), ".dat.AbCdEf");
    plant(cut, square(80));
    writefile(cut + ".dat.GhIjKl", std::string("535\r\n400\r\n\x2b\x2b"));
    writefile(folder() + "/recovery-20200101-000003-3.lock", std::string());
    const timespec old[2] = {{0, 0}, {1'000'000'000, 0}};  // 2001: older than the whole version
    ASSERT_EQ(::utimensat(AT_FDCWD, (cut + ".dat").c_str(), old, 0), 0);

    ASSERT_EQ(runreplay(aftertune + "shot restored.png\n", "--state-dir state --restore"), 0);
    EXPECT_EQ(shotcanvas("restored.png"), square(50)) << "the whole version was not offered";
    std::vector<std::string> left;  // of what was planted; the restored picture has given way to the run's own
    for (const auto& e : fs::directory_iterator(folder()))
        if (e.path().filename().string().starts_with("recovery-20200101-"))
            left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, std::vector<std::string>{"recovery-20200101-000002-2.dat"});
}

// A restored picture whose own file cannot be replaced (read-only here) is
// kept all the same, with every later change, in a file of the run's own.
TEST_F(Recovery, ARestoredPictureIsKeptWhenItsFileCannotBeReplaced)
{
    ASSERT_EQ(runreplay(aftertune + pick(tavrin::id::draw) + stroke + press(631, 7), "--state-dir state"), 1);
    auto found = pictures(folder());
    ASSERT_EQ(found.size(), 1u);
    fs::permissions(found[0], fs::perms::owner_read);
    ASSERT_EQ(runreplay(aftertune + pick(tavrin::id::draw) + drag(300, 300, 400, 380) + "shot later.png\n" +
                            press(631, 7),
                        "--state-dir state --restore"),
              1);
    EXPECT_EQ(kept(folder()), shotcanvas("later.png"));
}

// A recovery picture that cannot be kept is told in the program's message
// box, and the run ends with exit code 2; a state folder named by nothing
// is refused before the run.
TEST_F(Recovery, AFailureToKeepIsToldAndFailsTheRun)
{
    writefile("afile", std::string("in the way\n"));
    EXPECT_EQ(runreplay(aftertune + pick(tavrin::id::draw) + stroke + "wait 200\nshot told.png\n" + pressok,
                        "--state-dir afile/state 2>/dev/null"),
              2);
    picture shot;
    int w = 0, h = 0;
    ASSERT_TRUE(testing_support::readpng("told.png", shot, w, h));
    EXPECT_EQ(shot[108 * 640 + 151], 1) << "no message box";
    EXPECT_EQ(runreplay("", "--state-dir '' 2>/dev/null"), 2);
}

}  // namespace
