// tavrin-convert: pictures to PNG and BMP and back, and its refusals.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "tests/support/pngparts.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;

int convert(const std::string& args)
{
    int status = std::system((bindir() + "/tavrin-convert " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The converter run with its messages kept; prefix goes before it in the
// shell (a limit, say) and it is stopped if it takes more than 10 s.
int convert(const std::string& args, std::string& message, const std::string& prefix = "")
{
    std::string command = prefix + " timeout 10 " + bindir() + "/tavrin-convert " + args + " 2>message.txt";
    int status = std::system(("sh -c '" + command + "'").c_str());
    std::vector<std::uint8_t> text = readfile("message.txt");
    message.assign(text.begin(), text.end());
    std::remove("message.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> listing()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

// A picture of cols × rows pixels in colour 7, with its header.
std::vector<std::uint8_t> greydump(int cols, int rows)
{
    std::string header = std::to_string(cols - 1) + "\r\n" + std::to_string(rows - 1) + "\r\n";
    std::vector<std::uint8_t> dump(header.begin(), header.end());
    dump.resize(dump.size() + std::size_t(cols) * std::size_t(rows), 28 + 7);
    return dump;
}

// A 3 × 2 picture, column by column: red, white / blue, green / black, yellow.
std::vector<std::uint8_t> smalldump()
{
    return {'2', 13, 10, '1', 13, 10, 28 + 4, 28 + 15, 28 + 1, 28 + 2, 28 + 0, 28 + 14};
}

TEST(Convert, PictureToPngKeepsColourNumbersAndComesBack)
{
    tempdir dir;
    writefile("small.dat", smalldump());
    ASSERT_EQ(convert("small.dat small.png"), 0);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(readpng("small.png", pixels, w, h));
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{4, 1, 0, 15, 2, 14}));
    ASSERT_EQ(convert("small.png back.dat"), 0);
    EXPECT_EQ(readfile("back.dat"), smalldump());
}

TEST(Convert, BmpRowsArePaddedToFourBytes)
{
    tempdir dir;
    writefile("small.dat", smalldump());
    ASSERT_EQ(convert("small.dat small.bmp"), 0);
    std::vector<std::uint8_t> bmp = readfile("small.bmp");
    ASSERT_EQ(bmp.size(), 1078u + 2 * 4);
    auto field = [&](std::size_t at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24; };
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(field(2), 1078 + 2 * 4);
    EXPECT_EQ(field(18), 3);
    EXPECT_EQ(field(22), 2);
    // Readers take the pixels from right behind the colour table whose size the header gives.
    EXPECT_EQ(field(10), 14 + 40 + 4 * field(46));
    // The table in blue, green, red order: colour 4 is red, colour 14 yellow.
    EXPECT_EQ(field(54 + 4 * 4), 0xAA0000);
    EXPECT_EQ(field(54 + 4 * 14), 0xFFFF55);
    // Bottom row first (white, green, yellow, one byte of padding), then the top row.
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 1078, bmp.end()),
              (std::vector<std::uint8_t>{15, 2, 14, 0, 4, 1, 0, 0}));
}

TEST(Convert, RefusesWhatItCannotReadAndWritesNothing)
{
    tempdir dir;
    writefile("garbage.dat", std::string("not a picture"));
    std::vector<std::uint8_t> cut = smalldump();
    cut.resize(cut.size() - 2);
    writefile("cut.dat", cut);
    for (const char* args : {"missing.dat out.png", "garbage.dat out.png", "cut.dat out.png", "garbage.dat out.txt",
                             "garbage.dat"}) {
        EXPECT_NE(convert(args), 0) << args;
        EXPECT_FALSE(exists("out.png")) << args;
    }
}

TEST(Convert, RefusesPngLargerThanTheCanvas)
{
    tempdir dir;
    ASSERT_EQ(runreplay("shot screen.png"), 0);  // 640 × 480
    EXPECT_NE(convert("screen.png screen.dat"), 0);
    EXPECT_FALSE(exists("screen.dat"));
}

// Every failure is one line that names the file and says why, exit code 1,
// and leaves the folder as it was: no output, no temporary file.
TEST(Convert, EachFailureIsOneLineNamingTheFileAndTheReason)
{
    tempdir dir;
    writefile("small.dat", smalldump());
    ASSERT_EQ(convert("small.dat small.png"), 0);
    std::filesystem::create_directory("folder");
    std::filesystem::create_directory("folder.png");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    ASSERT_EQ(mkfifo("pipe.png", 0600), 0);
    struct failure {
        const char* args;
        const char* message;
        const char* prefix = "";
    };
    const failure failures[] = {
        {"missing.dat out.png", "cannot read missing.dat: No such file or directory"},
        {"folder out.png", "cannot read folder: Is a directory"},
        {"folder.png out.dat", "cannot read folder.png: Is a directory"},
        {"pipe out.png", "cannot read pipe: it is not a regular file"},
        {"/dev/zero out.png", "cannot read /dev/zero: it is not a regular file"},
        {"pipe.png out.dat", "cannot read pipe.png: it is not a regular file"},
        {"small.dat nofolder/out.png", "cannot write nofolder/out.png: No such file or directory"},
        {"small.dat folder.png", "cannot write folder.png: Is a directory"},
        {"small.dat pipe.png", "cannot write pipe.png: it is not a regular file"},
        {"small.png pipe", "cannot write pipe: it is not a regular file"},
        // A file system that takes no more than 1 KiB of a file, as a full disk does.
        {"small.dat out.bmp", "cannot write out.bmp: File too large", "trap \"\" XFSZ; ulimit -f 1;"},
    };
    const std::set<std::string> before = listing();
    for (const failure& f : failures) {
        std::string message;
        EXPECT_EQ(convert(f.args, message, f.prefix), 1) << f.args;
        EXPECT_EQ(message, "tavrin-convert: " + std::string(f.message) + "\n") << f.args;
        EXPECT_EQ(listing(), before) << f.args;
    }
    struct stat st;
    ASSERT_EQ(stat("pipe.png", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A picture is read as the program reads one, at most a canvas of 536 × 401
// pixels and no byte past its pixels.
TEST(Convert, ReadsAtMostOneCanvas)
{
    tempdir dir;
    std::vector<std::uint8_t> canvas = greydump(536, 401);
    canvas.push_back('x');  // after the pixels, unread
    writefile("canvas.dat", canvas);
    EXPECT_EQ(convert("canvas.dat canvas.png"), 0);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(readpng("canvas.png", pixels, w, h));
    EXPECT_EQ(w, 536);
    EXPECT_EQ(h, 401);

    writefile("wide.dat", greydump(537, 1));
    writefile("high.dat", greydump(1, 402));
    writefile("long.dat", std::string("0000000000000000000001\r\n0\r\n\x23"));
    const std::pair<const char*, const char*> refusals[] = {
        {"wide.dat", "wide.dat is not a Tavrin picture: it announces a size of 537 × 1 pixels, larger than the 536 × "
                     "401 canvas"},
        {"high.dat", "high.dat is not a Tavrin picture: it announces a size of 1 × 402 pixels, larger than the 536 × "
                     "401 canvas"},
        {"long.dat", "long.dat is not a Tavrin picture: its first two lines are not the picture's size"},
    };
    for (auto [name, why] : refusals) {
        std::string message;
        EXPECT_EQ(convert(std::string(name) + " out.png", message), 1) << name;
        EXPECT_EQ(message, "tavrin-convert: " + std::string(why) + "\n");
    }
    EXPECT_FALSE(exists("out.png"));
}

// A PNG whose chunk claims 2 GB is refused without libpng allocating it
// (it did: 2.1 GB for a 91-byte file). The peak memory of the converter,
// sanitizers included, stays far below that.
TEST(Convert, PngChunkLengthsAreBounded)
{
    tempdir dir;
    writefile("dot.dat", std::vector<std::uint8_t>{'0', 13, 10, '0', 13, 10, 28});
    ASSERT_EQ(convert("dot.dat dot.png"), 0);
    std::vector<std::uint8_t> bomb = readfile("dot.png");
    bomb.resize(33);  // signature and header
    bomb.insert(bomb.end(), {0x7F, 0xFF, 0xFF, 0xFF, 'z', 'T', 'X', 't', 'a', 0, 0});
    bomb.resize(91, 'x');
    writefile("bomb.png", bomb);
    pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stderr);
        std::string program = bindir() + "/tavrin-convert";
        execl(program.c_str(), program.c_str(), "bomb.png", "out.dat", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_LT(usage.ru_maxrss, 256L * 1024);  // kilobytes
    EXPECT_FALSE(exists("out.dat"));
}

// Peak memory of the converter on a PNG, in kilobytes; its exit code in code.
long peakconverting(const std::string& png, int& code)
{
    pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stderr);
        std::string program = bindir() + "/tavrin-convert";
        execl(program.c_str(), program.c_str(), png.c_str(), "out.dat", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return -1;
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return usage.ru_maxrss;
}

// Text chunks are passed over, never inflated nor kept: a PNG of 1.4 MB of
// compressed comments, each inflating to just less than libpng's limit on
// a chunk, reads in a few megabytes, its picture whole (it took 900 MB).
TEST(Convert, TextChunksAreNeverInflated)
{
    tempdir dir;
    pngparts bomb{.width = 2, .height = 1, .rows = {0, 0xFF, 0}};
    const std::vector<std::uint8_t> comment = ztxt(std::size_t(7) << 20);
    for (int k = 0; k < 200; k++)
        bomb.before.push_back({k % 2 ? "zTXt" : "iTXt", k % 2 ? comment : [&] {
                                   std::vector<std::uint8_t> i = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 1, 0, 0, 0};
                                   i.insert(i.end(), comment.begin() + 9, comment.end());
                                   return i;
                               }()});
    writefile("bomb.png", makepng(bomb));
    int code = -1;
    EXPECT_LT(peakconverting("bomb.png", code), 64L * 1024);  // kilobytes
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readfile("out.dat"), (std::vector<std::uint8_t>{'1', 13, 10, '0', 13, 10, 28 + 15, 28}));
}

}  // namespace
