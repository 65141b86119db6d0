// Files of the wrong kind under the names the program reads and writes by
// itself: a FIFO (which would block an open for reading until a writer
// came) or a directory in their place. The program must take them for files
// it cannot use and go on: start up, open a pop-up, paste, and end with
// exit code 1 on the close box. The run is killed if it hangs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/support.h"

namespace {

using testing_support::writefile;

// Start-up (tune, fonts, clipboard reset), View and its message box, Paste
// (the clipboard read), then the close box.
constexpr const char* script =
    "wait 3000\nmove 90 27\ndown\nwait 30\nup\nwait 100\nmove 170 150\ndown\nwait 30\nup\nwait 300\n"
    "move 25 157\ndown\nwait 30\nup\nwait 300\nmove 631 7\ndown\nwait 30\nup\n";

// tavrin-replay on the script in the current directory: its exit code, or
// -1 when it had to be stopped after half a minute.
int runguarded()
{
    writefile("script.txt", script);
    std::string replay = testing_support::bindir() + "/tavrin-replay";
    pid_t child = fork();
    if (child == 0) {
        alarm(30);
        execl(replay.c_str(), "tavrin-replay", "script.txt", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

void expectgoeson(const char* name, bool fifo)
{
    SCOPED_TRACE(std::string(name) + (fifo ? " as a FIFO" : " as a directory"));
    testing_support::tempdir dir;
    if (fifo)
        ASSERT_EQ(mkfifo(name, 0644), 0);
    else
        std::filesystem::create_directory(name);
    EXPECT_EQ(runguarded(), 1) << "-1: it hung";
}

TEST(SpecialFiles, TheProgramsOwnFilesOfTheWrongKindAreRefused)
{
    for (const char* name : {"tavrin3.snd", "ccp.dat", "ta~temp.dat"})
        for (bool fifo : {true, false})
            expectgoeson(name, fifo);
}

// The font loader passes over what is not a regular file, as the rest of
// the file layer does: a FIFO named like a font file in the current
// directory would otherwise stop the program at its first text.
TEST(SpecialFiles, AFontFileOfTheWrongKindIsRefused)
{
    for (bool fifo : {true, false})
        expectgoeson("small.jhf", fifo);
}

}  // namespace
