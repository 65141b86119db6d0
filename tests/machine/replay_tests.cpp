// tavrin-replay as its own process: the command line, scripts refused with
// exit code 2 before the program starts, and the end of a run.
#include <gtest/gtest.h>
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

std::string text(const std::string& name)
{
    auto bytes = readfile(name);
    return {bytes.begin(), bytes.end()};
}

TEST(Replay, RefusesBadCommandLinesAndScripts)
{
    tempdir here;
    struct {
        const char* script;
        const char* args;
        const char* message;
    } cases[] = {
        {"jump 1 2\n", "", "line 1: unknown command 'jump'"},
        {"# start\nmove 1 1\nwait x\n", "", "line 3: "},
        {"", "--poll-us 0", "poll"},
        {"", "--poll-us x", "poll-us"},
        {"", "--poll-us", "usage"},
        {"", "--tones", "usage"},
        {"", "--bogus", "usage"},
        {"", "second.txt", "usage"},
        {"", "--tones nodir/t.txt", "tone log"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(runreplay(c.script, std::string(c.args) + " 2> err.txt"), 2) << c.script << c.args;
        EXPECT_NE(text("err.txt").find(c.message), std::string::npos) << text("err.txt");
        EXPECT_FALSE(testing_support::exists("ccp.dat")) << "the program started";
    }
    std::string missing = testing_support::bindir() + "/tavrin-replay missing.txt 2> err.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(missing.c_str())), 2);
    EXPECT_NE(text("err.txt").find("missing.txt"), std::string::npos);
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
