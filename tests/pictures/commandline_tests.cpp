// The converter's BMP for the BMP button, read back by the button to the
// picture it came from; and --help and --version of the three programs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "core/loop.h"
#include "core/state.h"
#include "imagefile/pixeldump.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"
#include "tests/support/mainscreen.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;
using bytes = std::vector<std::uint8_t>;

// The program's exit code and what it wrote on standard output.
int run(const std::string& command, std::string& out)
{
    std::FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!p)
        return -1;
    out.clear();
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p))
        out += buffer;
    int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using BmpForImport = onmainscreen;

TEST_F(BmpForImport, TheBmpButtonImportsThePictureItCameFrom)
{
    struct shape {
        int x2, y2;    // the picture saved: (100, 50) to here
        int bottom;    // the colour of its bottom row
        bool imports;  // whether the converter makes a BMP of it
    };
    const shape shapes[] = {
        {112, 56, 4, true},    // odd width and height
        {635, 450, 15, true},  // the whole canvas, its bottom row white
        {635, 450, 4, false},  // the whole canvas, 401 rows to show: more than the button takes
    };
    for (const shape& s : shapes) {
        SCOPED_TRACE(s.y2 - 50 + 1);
        setfillstyle(1, 15);
        bar(100, 50, 635, 450);
        for (int x = 100; x <= s.x2; x++)
            for (int y = 50; y <= s.y2; y++)
                putpixel(x, y, y == s.y2 ? s.bottom : (x * 5 + y * 3 + (x / 7) * (y / 4)) & 15);
        tavrin::saveimage(100, 50, s.x2, s.y2, "picture.dat");
        const bytes painted = screen();
        std::remove("picture.bmp");
        std::string out;
        ASSERT_EQ(run(bindir() + "/tavrin-convert --to-bmp-import picture.dat picture.bmp", out), s.imports ? 0 : 1);
        if (!s.imports) {
            EXPECT_FALSE(exists("picture.bmp"));
            continue;
        }
        bytes bmp = readfile("picture.bmp");
        ASSERT_GT(bmp.size(), 1078u);
        EXPECT_EQ(bmp[2], 70);  // the size byte that means unpadded rows
        EXPECT_EQ(bmp.size() % 256, 70u);
        setfillstyle(1, 15);
        bar(100, 50, 635, 450);
        replay::begin("wait 30\ntype picture.bmp\nkey enter\nwait 50\n");
        tavrin::search(tavrin::id::bmp);
        EXPECT_EQ(screen(), painted);
    }
}

TEST(CommandLine, HelpAndVersionOnStandardOutput)
{
    for (const char* program : {"tavrin", "tavrin-replay", "tavrin-convert"}) {
        SCOPED_TRACE(program);
        std::string out;
        EXPECT_EQ(run(bindir() + "/" + program + " --help", out), 0);
        EXPECT_TRUE(out.starts_with(std::string("usage: ") + program + " ")) << out;
        EXPECT_EQ(run(bindir() + "/" + program + " --version", out), 0);
        EXPECT_EQ(out, std::string(program) + " " TAVRIN_VERSION "\n");
    }
}

}  // namespace
