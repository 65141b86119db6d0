// Files of the wrong kind under the names the program reads and writes by
// itself: a FIFO (which would block an open for reading until a writer
// came), a directory, a symbolic link or a second name of another file (a
// hard link) in their place. The program must
// take them for files it cannot use and go on: start up, open a pop-up,
// paste, and end with exit code 1 on the close box, never writing through
// the link. A clipboard it cannot use is told at start-up and at Paste. The
// run is killed if it hangs.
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
// (the clipboard read), then the close box; with the clipboard's two
// messages answered, the first one shot.
std::string script(bool clipboardtold)
{
    const std::string ok = "move 170 150\ndown\nwait 30\nup\nwait 300\n";
    return std::string(clipboardtold ? "wait 200\nshot told.png\n" + ok : "") +
           "wait 3000\nmove 90 27\ndown\nwait 30\nup\nwait 100\n" + ok + "move 25 157\ndown\nwait 30\nup\nwait 300\n" +
           (clipboardtold ? ok : "") + "move 631 7\ndown\nwait 30\nup\n";
}

// tavrin-replay on the script in the current directory: its exit code, or
// -1 when it had to be stopped after half a minute.
int runguarded(bool clipboardtold)
{
    writefile("script.txt", script(clipboardtold));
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

enum wrongkind { fifo, folder, link, hardlink };

void expectgoeson(const char* name, wrongkind kind)
{
    const char* kinds[] = {" as a FIFO", " as a directory", " as a link", " as a hard link"};
    SCOPED_TRACE(std::string(name) + kinds[kind]);
    testing_support::tempdir dir;
    const std::string victim = "0\r\n0\r\n\x2B";
    writefile("victim", victim);
    if (kind == fifo)
        ASSERT_EQ(mkfifo(name, 0644), 0);
    else if (kind == folder)
        std::filesystem::create_directory(name);
    else if (kind == link)
        ASSERT_EQ(symlink("victim", name), 0);
    else
        ASSERT_EQ(::link("victim", name), 0);
    const bool clipboard = std::string(name) == "ccp.dat";
    EXPECT_EQ(runguarded(clipboard), 1) << "-1: it hung";
    EXPECT_EQ(testing_support::readfile("victim"), std::vector<std::uint8_t>(victim.begin(), victim.end()));
    if (clipboard) {
        std::vector<std::uint8_t> shot;
        int width = 0, height = 0;
        ASSERT_TRUE(testing_support::readpng("told.png", shot, width, height));
        EXPECT_EQ(shot[108 * std::size_t(width) + 151], 1) << "no message box at start-up";
    }
}

TEST(SpecialFiles, TheProgramsOwnFilesOfTheWrongKindAreRefused)
{
    for (const char* name : {"tavrin3.snd", "ccp.dat", "ta~temp.dat"})
        for (wrongkind kind : {fifo, folder, link})
            expectgoeson(name, kind);
    for (const char* name : {"ccp.dat", "ta~temp.dat"})  // the working files, which the program writes
        expectgoeson(name, hardlink);
}

// The font loader passes over what is not a regular file, as the rest of
// the file layer does: a FIFO named like a font file in the current
// directory would otherwise stop the program at its first text.
TEST(SpecialFiles, AFontFileOfTheWrongKindIsRefused)
{
    for (wrongkind kind : {fifo, folder})
        expectgoeson("small.jhf", kind);
}

}  // namespace
