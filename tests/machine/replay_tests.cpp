// tavrin-replay as its own process: the command line, scripts refused with
// exit code 2 before the program starts, and the end of a run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/support/support.h"

namespace {

using testing_support::readfile;
using testing_support::runreplay;
using testing_support::tempdir;

// Lines of the form "12.345 440".
bool tonelines(const std::string& log)
{
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::size_t dot = line.find('.'), space = line.find(' ');
        if (dot == 0 || dot == std::string::npos || space != dot + 4 || space + 1 == line.size() ||
            line.find_first_not_of("0123456789. ") != std::string::npos || line.find('.', dot + 1) != std::string::npos)
            return false;
    }
    return log.empty() || log.back() == '\n';
}

// A script, the runner's arguments after it and what it says on stderr.
struct scriptcase {
    const char* script;
    const char* args;
    const char* message;
};

std::string text(const std::string& name)
{
    auto bytes = readfile(name);
    return {bytes.begin(), bytes.end()};
}

// tavrin-replay on a script, stopped (exit code 124) if it is still running
// after 20 s: a runner that waits on a FIFO must not hang the test.
int runguarded(const std::string& script, const std::string& args)
{
    testing_support::writefile("script.txt", script);
    std::string command = "timeout 20 " + testing_support::bindir() + "/tavrin-replay script.txt " + args;
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Replay, RefusesBadCommandLinesAndScripts)
{
    tempdir here;
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const scriptcase cases[] = {
        {"jump 1 2\n", "", "line 1: unknown command 'jump'"},
        {"# start\nmove 1 1\nwait x\n", "", "line 3: "},
        {"", "--poll-us 0", "poll"},
        {"", "--poll-us x", "poll-us"},
        {"", "--poll-us", "usage"},
        {"", "--tones", "usage"},
        {"", "--bogus", "usage"},
        {"", "second.txt", "usage"},
        {"", "--tones nodir/t.txt", "cannot write the tone log 'nodir/t.txt': No such file or directory"},
        {"wait 1\n", "--tones pipe", "cannot write the tone log 'pipe': it is not a regular file"},
        {"wait 1\n", "--tones /dev/full", "cannot write the tone log '/dev/full': it is not a regular file"},
        {"wait 1\n", "--timelapse pipe", "cannot write the time-lapse 'pipe': it is not a regular file"},
        {"wait 1\n", "--timelapse /dev/null", "cannot write the time-lapse '/dev/null': it is not a regular file"},
        {"wait 1\n", "--record pipe", "cannot write the recording 'pipe': it is not a regular file"},
        {"wait 1\n", "--tones script.txt", "the tone log 'script.txt' is the script itself"},
        {"wait 1\n", "--tones ./script.txt", "is the script itself"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(runguarded(c.script, std::string(c.args) + " 2> err.txt"), 2) << c.script << c.args;
        EXPECT_NE(text("err.txt").find(c.message), std::string::npos) << text("err.txt");
        EXPECT_FALSE(testing_support::exists("ccp.dat")) << "the program started";
    }
    EXPECT_EQ(text("script.txt"), "wait 1\n");  // not emptied by the refused tone log
    // Only a regular file is a script: a pipe is refused before anything waits for it.
    ASSERT_EQ(mkdir("folder", 0700), 0);
    const std::pair<const char*, const char*> files[] = {
        {"missing.txt", "cannot read the script 'missing.txt': No such file or directory"},
        {"pipe", "cannot read the script 'pipe': it is not a regular file"},
        {"folder", "cannot read the script 'folder': Is a directory"},
    };
    for (auto [name, message] : files) {
        std::string command = "timeout 10 " + testing_support::bindir() + "/tavrin-replay " + name + " 2> err.txt";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << name;
        EXPECT_EQ(text("err.txt"), "tavrin-replay: " + std::string(message) + "\n");
    }
}

// A shot or a tone log that cannot be written is said at once; the run goes
// on to its end, writes what it can, and ends with exit code 2. A shot goes
// only to a regular file or a new one, never waiting on a FIFO.
TEST(Replay, WhatCannotBeWrittenFailsTheRunAtItsEnd)
{
    tempdir here;
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const scriptcase cases[] = {
        {"shot nodir/a.png\nwait 10\nshot b.png\n", "", "cannot write the shot 'nodir/a.png': No such file or directory"},
        {"shot pipe\nwait 10\nshot b.png\n", "", "cannot write the shot 'pipe': it is not a regular file"},
        {"shot /dev/full\nwait 10\nshot b.png\n", "", "cannot write the shot '/dev/full': it is not a regular file"},
    };
    for (auto& c : cases) {
        std::remove("b.png");
        EXPECT_EQ(runguarded(c.script, std::string(c.args) + " 2> err.txt"), 2) << c.script << c.args;
        EXPECT_EQ(text("err.txt"), "tavrin-replay: " + std::string(c.message) +
                                       "\ntavrin-replay: the run is over, but not all it was to write was written\n");
        EXPECT_TRUE(testing_support::exists("b.png")) << c.script;
    }
}

// Long waits in the main screen, an open menu, a dialog's own loop and after
// a tone are leapt over; the run gives the same screen, files and tones as
// one that makes every poll, and a spray held down is run poll by poll.
TEST(Replay, LeapsOverQuietWaitsAsIfEveryPollWasMade)
{
    const std::string script =
        "wait 3500\nwait 70000\n"
        "move 20 27\ndown\nwait 30\nup\nwait 70000\nmove 300 300\nwait 500\n"        // the File menu
        "move 25 217\ndown\nwait 30\nup\nwait 70000\nmove 225 190\ndown\nwait 30\nup\nwait 500\n"  // Filler
        "move 72 157\ndown\nwait 30\nup\nmove 200 200\ndown\nmove 300 300 100\nup\nwait 70000\n"  // Select
        "move 25 117\ndown\nwait 30\nup\nmove 400 300\ndown\nwait 4000\nup\nwait 70000\n"  // Spray
        "shot end.png\n";
    tempdir leapt;
    ASSERT_EQ(runreplay(script, "--tones tones.txt"), 0);
    const auto shot = readfile("end.png"), tones = readfile("tones.txt"), clipboard = readfile("ccp.dat");
    tempdir polled;
    ASSERT_EQ(runreplay(script, "--tones tones.txt --every-poll"), 0);
    EXPECT_EQ(readfile("end.png"), shot);
    EXPECT_EQ(readfile("tones.txt"), tones);
    EXPECT_EQ(readfile("ccp.dat"), clipboard);
    EXPECT_FALSE(tones.empty());
}

// A press before the program first looks at its input, at its main screen
// after the start-up tune, is never seen: the runner says so, once.
TEST(Replay, WarnsOnceOfAPressBeforeTheProgramLooksAtItsInput)
{
    tempdir here;
    const std::string warning = "tavrin-replay: the button pressed at 10 ms comes before the program first looks at its "
                                "input, at its main screen once the start-up tune has played: the program does not see "
                                "it (begin the script with 'wait 3500')\n";
    ASSERT_EQ(runreplay("wait 10\ndown\nwait 20\nup\nrdown\nwait 3000\ndown\nwait 20\nup\n", "2> err.txt"), 0);
    EXPECT_EQ(text("err.txt"), warning);
    ASSERT_EQ(runreplay("wait 2400\ndown\nwait 20\nup\n", "2> err.txt"), 0);
    EXPECT_EQ(text("err.txt"), "");
}

// The README's example, as it stands there, draws its red box.
TEST(Replay, TheReadmesExampleDrawsABox)
{
    const std::string readme = text(std::string(TAVRIN_SOURCE_DIR) + "/README.md");
    const std::size_t start = readme.find("\n    wait 3500\n"), end = readme.find("shot box.png\n", start);
    ASSERT_NE(end, std::string::npos) << "the README's example is not there";
    std::string script;
    std::istringstream lines(readme.substr(start + 1, end - start + 12));
    for (std::string line; std::getline(lines, line);)
        script += line.substr(4) + "\n";
    tempdir here;
    ASSERT_EQ(runreplay(script), 0);
    std::vector<std::uint8_t> pixels;
    int w, h;
    ASSERT_TRUE(testing_support::readpng("box.png", pixels, w, h));
    EXPECT_EQ(pixels[std::size_t(151 * w + 300)], 4) << "the box's top edge is red";
    EXPECT_EQ(pixels[std::size_t(200 * w + 300)], 15) << "and it is not filled";
}

TEST(Replay, RunsTheProgramToTheEndOfTheScript)
{
    tempdir here;
    ASSERT_EQ(runreplay("wait 1000\nshot end.png\n", "--tones tones.txt --poll-us 20"), 0);
    std::vector<std::uint8_t> pixels;
    int w, h;
    ASSERT_TRUE(testing_support::readpng("end.png", pixels, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    std::string tones = text("tones.txt");
    EXPECT_TRUE(tonelines(tones)) << tones;
}

}  // namespace
