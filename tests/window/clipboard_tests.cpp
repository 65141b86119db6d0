// The desktop clipboard of the window under a virtual X server, with
// Debian's xclip as the other program: a Copy offered as image/png (and
// image/bmp) of exactly the selection, large ones in pieces; another program's PNG taken
// in the nearest colours, a large one in pieces, text left alone; an owner
// that never answers leaving Paste to the file within about a second; and
// the picture handed to a clipboard manager at the end. The program is the
// window's stand-in, which copies and pastes through the clipboard file as
// the program does (tests/window/probe.cpp).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "aids/bmpwrite.h"
#include "aids/dumpcodec.h"
#include "aids/pngfile.h"
#include "machine/palette.h"
#include "tests/support/support.h"
#include "tests/window/clippattern.h"
#include "tests/window/xrun.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using namespace testing_support;
using namespace xrun;

xserver server;

picture pattern(int w, int h)
{
    picture p{w, h, {}};
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            p.pixels.push_back(std::uint8_t(clippattern::colour(x, y)));
    return p;
}

class WindowClipboard : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (onpath("Xvfb") && onpath("xclip") && !server.start())
            server.stop();
    }
    static void TearDownTestSuite() { server.stop(); }

    void SetUp() override
    {
        if (server.name.empty())
            GTEST_SKIP() << "Xvfb or xclip is not installed";
        x = XOpenDisplay(server.name.c_str());
        ASSERT_NE(x, nullptr);
        ASSERT_EQ(mkfifo("commands", 0600), 0);
        probe = std::make_unique<process>(
            bindir() + "/tavrin-windowprobe",
            std::vector<std::string>{"DISPLAY=" + server.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                     "TAVRIN_PROBE=clipboard", "XDG_STATE_HOME=" + dir.path() + "/state",
                                     "ASAN_OPTIONS=detect_leaks=0"},
            "out.txt", "err.txt");
        ASSERT_TRUE(eventually([&] { return (commands = ::open("commands", O_WRONLY | O_NONBLOCK)) >= 0; }));
    }
    void TearDown() override
    {
        if (commands >= 0)
            ::close(commands);
        if (x)
            XCloseDisplay(x);
    }

    // A command to the stand-in, and its answer: the last line it printed.
    std::string ask(const std::string& command, const char* answer)
    {
        const std::size_t before = lines("out.txt").size();
        const std::string line = command + "\n";
        EXPECT_EQ(::write(commands, line.data(), line.size()), ssize_t(line.size()));
        std::string got;
        eventually([&] {
            auto all = lines("out.txt");
            got = all.size() > before ? all.back() : "";
            return got.starts_with(answer);
        });
        return got;
    }

    int pasted()  // ms the opening of the clipboard file took
    {
        const std::string answer = ask("paste", "pasted ");
        return answer.starts_with("pasted ") ? std::stoi(answer.substr(7)) : -1;
    }

    std::string xclip(const std::string& args)
    {
        return "DISPLAY=" + server.name + " xclip -selection clipboard " + args;
    }

    // What the desktop clipboard gives as target, in file; true when xclip had it.
    bool fetch(const char* target, const std::string& file)
    {
        return std::system((xclip("-t ") + target + " -o > " + file + " 2>/dev/null").c_str()) == 0;
    }

    bool offers(const std::string& target)
    {
        if (!fetch("TARGETS", "targets.txt"))
            return false;
        const auto listed = readfile("targets.txt");
        return std::string(listed.begin(), listed.end()).find(target + "\n") != std::string::npos;
    }

    // Another program offering file as target until it ends, once it owns
    // the clipboard: Tavrin's own offer, which has image/bmp, is gone.
    std::unique_ptr<process> offer(const std::string& file, const char* target)
    {
        auto p = std::make_unique<process>("/usr/bin/xclip",
                                           std::vector<std::string>{"DISPLAY=" + server.name},
                                           "xclip.out", "xclip.err",
                                           std::vector<std::string>{"-selection", "clipboard", "-t", target, "-i",
                                                                    file, "-quiet"});
        EXPECT_TRUE(eventually([&] { return offers(target) && !offers("image/bmp"); }));
        return p;
    }

    tempdir dir;
    Display* x = nullptr;
    std::unique_ptr<process> probe;
    int commands = -1;
};

TEST_F(WindowClipboard, ACopyIsOfferedAsThePngOfExactlyTheSelection)
{
    struct size {
        int w, h;
    } sizes[] = {{1, 1}, {37, 21}, {536, 401}};  // the whole canvas's PNG is too large for one piece
    for (const size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + " × " + std::to_string(s.h));
        EXPECT_EQ(ask("copy " + std::to_string(s.w) + " " + std::to_string(s.h), "copied"), "copied");
        const picture expected = pattern(s.w, s.h);
        picture got;
        EXPECT_TRUE(eventually([&] {
            std::string detail;
            pngfile::loss lost;
            return fetch("image/png", "got.png") && pngfile::read("got.png", got, detail, lost) == pngfile::outcome::read &&
                   got.width == s.w && got.height == s.h;
        }, 5));
        EXPECT_EQ(got.pixels, expected.pixels);
        std::vector<std::uint8_t> converted;
        ASSERT_TRUE(pngfile::encode(expected, converted));
        EXPECT_EQ(readfile("got.png"), converted);
        EXPECT_TRUE(offers("image/png"));
        ASSERT_TRUE(fetch("image/bmp", "got.bmp"));
        EXPECT_EQ(readfile("got.bmp"), bmpwrite::encode(expected));
    }
}

// w × h pixels of random colours, as RGBA, and the same in the nearest of
// the 16 colours.
void noise(int w, int h, unsigned seed, std::vector<std::uint8_t>& rgba, picture& nearest)
{
    std::mt19937 random(seed);
    rgba.clear();
    nearest = {w, h, {}};
    for (int k = 0; k < w * h; k++) {
        const std::uint8_t r = std::uint8_t(random()), g = std::uint8_t(random()), b = std::uint8_t(random());
        rgba.insert(rgba.end(), {r, g, b, 255});
        nearest.pixels.push_back(vga::nearest(r, g, b));
    }
}

picture topleft(const picture& p, int w, int h)
{
    picture part{w, h, {}};
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            part.pixels.push_back(p.at(x, y));
    return part;
}

TEST_F(WindowClipboard, AnotherProgramsPngIsPutIntoTheClipboardFileInTheNearestColours)
{
    std::vector<std::uint8_t> rgba;
    picture small, large;
    noise(30, 20, 1, rgba, small);
    writergba("small.png", 30, 20, rgba);
    noise(1300, 1300, 2, rgba, large);  // about 5 MB: xclip hands it over in pieces
    writergba("large.png", 1300, 1300, rgba);
    writefile("text.txt", "a line of text\n");
    ASSERT_EQ(ask("copy 3 3", "copied"), "copied");
    ASSERT_TRUE(eventually([&] { return offers("image/bmp"); }));  // Tavrin owns the clipboard before xclip comes
    const auto ours = readfile("ccp.dat");
    struct {
        const char* file;
        const char* target;
        std::vector<std::uint8_t> clipboard;  // what the clipboard file then holds
    } cases[] = {
        {"small.png", "image/png", dumpcodec::encode(small)},
        {"large.png", "image/png", dumpcodec::encode(topleft(large, 536, 401))},  // what can ever show of it
        {"text.txt", "UTF8_STRING", dumpcodec::encode(topleft(large, 536, 401))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto other = offer(c.file, c.target);
        EXPECT_GE(pasted(), 0);
        EXPECT_EQ(readfile("ccp.dat"), c.clipboard);
    }
    EXPECT_NE(readfile("ccp.dat"), ours);
    EXPECT_EQ(readfile("err.txt"), bytes(""));
}

TEST_F(WindowClipboard, AnOwnerThatNeverAnswersLeavesPasteToTheFileWithinASecond)
{
    ASSERT_EQ(ask("copy 3 3", "copied"), "copied");
    const auto ours = readfile("ccp.dat");
    ASSERT_TRUE(eventually([&] { return offers("image/png"); }));
    const Window silent = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(x, XInternAtom(x, "CLIPBOARD", False), silent, CurrentTime);
    XFlush(x);  // and never a look at its requests
    const int first = pasted(), second = pasted();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1500);
    EXPECT_LT(second, 500) << "an owner that did not answer is asked again";
    EXPECT_EQ(readfile("ccp.dat"), ours);
    EXPECT_EQ(readfile("err.txt"), bytes("tavrin: the desktop clipboard did not answer\n"));
}

// A clipboard manager of the test's own: asked to SAVE_TARGETS, it takes
// image/png from the clipboard's owner, as one piece or in pieces, then says
// it is done.
TEST_F(WindowClipboard, AtTheEndThePictureIsHandedToARunningClipboardManager)
{
    auto atom = [&](const char* name) { return XInternAtom(x, name, False); };
    const Window manager = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(x, manager, PropertyChangeMask);
    XSetSelectionOwner(x, atom("CLIPBOARD_MANAGER"), manager, CurrentTime);
    XFlush(x);
    ASSERT_EQ(ask("copy 536 401", "copied"), "copied");
    ASSERT_TRUE(eventually([&] { return offers("image/png"); }));
    ::close(commands);  // the stand-in ends, as the program does
    commands = -1;

    std::vector<std::uint8_t> kept;
    bool saved = false, pieces = false;
    XSelectionRequestEvent asked{};
    auto property = [&](bool& incr) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(x, manager, atom("KEPT"), 0, 1 << 22, True, AnyPropertyType, &type, &format, &count,
                           &after, &data);
        incr = type == atom("INCR");
        if (!incr && data)
            kept.insert(kept.end(), data, data + count);
        XFree(data);
        return count;
    };
    EXPECT_TRUE(eventually([&] {
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type == SelectionRequest && e.xselectionrequest.target == atom("SAVE_TARGETS")) {
                asked = e.xselectionrequest;
                XConvertSelection(x, atom("CLIPBOARD"), atom("image/png"), atom("KEPT"), manager, CurrentTime);
            } else if (e.type == SelectionNotify && e.xselection.property != None) {
                bool incr = false;
                property(incr);
                pieces = incr;
                saved = !incr;
            } else if (e.type == PropertyNotify && e.xproperty.state == PropertyNewValue && pieces &&
                       e.xproperty.atom == atom("KEPT")) {
                bool incr = false;
                saved = property(incr) == 0;
            }
            XFlush(x);
        }
        return saved;
    }, 10));
    XEvent done{};
    done.xselection = {SelectionNotify, 0, True, x, asked.requestor, asked.selection, asked.target, asked.property,
                       asked.time};
    XSendEvent(x, asked.requestor, False, NoEventMask, &done);
    XFlush(x);
    EXPECT_TRUE(pieces);
    std::vector<std::uint8_t> converted;
    ASSERT_TRUE(pngfile::encode(pattern(536, 401), converted));
    EXPECT_EQ(kept, converted);
    EXPECT_EQ(probe->finish(), 1);
}

}  // namespace
