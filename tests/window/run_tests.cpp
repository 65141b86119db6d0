// The window front end run as a user runs it: under a virtual X server with
// SDL's X11 video and disk audio, driven through X's test extension, and
// closed through the window's close button as a window manager closes it.
// Most cases run a stand-in program (tavrin-windowprobe) that shows a known
// picture and reports what the machine tells it; one runs tavrin itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "aids/pngfile.h"
#include "machine/palette.h"
#include "machine/video.h"
#include "tests/support/support.h"
#include "tests/window/sounding.h"
#include "tests/window/xrun.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace testing_support;
using namespace xrun;

xserver server;

class WindowRun : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (onpath("Xvfb") && !server.start())
            server.stop();
    }
    static void TearDownTestSuite() { server.stop(); }

    void SetUp() override
    {
        if (server.name.empty())
            GTEST_SKIP() << "Xvfb is not installed";
        x = XOpenDisplay(server.name.c_str());
        ASSERT_NE(x, nullptr);
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a shot of a window being resized fails, and is taken again
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(x, &event, &error, &major, &minor));
    }
    void TearDown() override
    {
        if (x)
            XCloseDisplay(x);
    }

    std::vector<std::string> environment(const std::string& extra = "")
    {
        std::vector<std::string> e = {"DISPLAY=" + server.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=disk",
                                      "SDL_DISKAUDIOFILE=" + dir.path() + "/audio.raw", "TAVRIN_STATS", "TAVRIN_PROBE",
                                      "XDG_STATE_HOME=" + dir.path() + "/state",  // recovery pictures, kept out of the user's home
                                      "ASAN_OPTIONS=detect_leaks=0"};  // in a sanitized build: SDL's D-Bus keeps memory to the end
        if (!extra.empty())
            e.push_back(extra);
        return e;
    }

    std::string program(const char* name) { return bindir() + "/" + name; }

    // The window's title as the window manager shows it (UTF-8).
    std::string title(Window w)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(x, w, XInternAtom(x, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(x, "UTF8_STRING", False), &type, &format, &count, &after, &data);
        std::string text = data ? std::string(reinterpret_cast<char*>(data), count) : "";
        XFree(data);
        return text;
    }

    // The top-level window whose title starts so, once it is on the screen.
    Window find(const char* title)
    {
        Window found = 0;
        eventually([&] {
            Window root, parent, *children = nullptr;
            unsigned count = 0;
            XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count);
            for (unsigned i = 0; i < count && !found; i++) {
                char* name = nullptr;
                XWindowAttributes a;
                std::string named = XFetchName(x, children[i], &name) && name ? name : this->title(children[i]);
                if (named.starts_with(title) && XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable)
                    found = children[i];
                XFree(name);
            }
            XFree(children);
            return found != 0;
        });
        return found;
    }

    void size(Window w, int& width, int& height)
    {
        XWindowAttributes a;
        XGetWindowAttributes(x, w, &a);
        width = a.width;
        height = a.height;
    }

    // What a window manager sends when the window's close button is pressed.
    void closebutton(Window w)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x, w, False, NoEventMask, &e);
        XFlush(x);
    }

    void pointer(Window w, int wx, int wy)
    {
        XWarpPointer(x, None, w, 0, 0, 0, 0, wx, wy);
        XFlush(x);
    }

    void button(unsigned which, bool down)
    {
        XTestFakeButtonEvent(x, which, down, CurrentTime);
        XFlush(x);
    }

    void key(KeySym sym, bool down)
    {
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, sym), down, CurrentTime);
        XFlush(x);
    }

    void tap(KeySym sym, bool shift = false)  // pressed and let go, with Shift held about it when asked
    {
        if (shift)
            key(XK_Shift_L, true);
        key(sym, true);
        key(sym, false);
        if (shift)
            key(XK_Shift_L, false);
    }

    // What a file manager does when a file is dropped on the window at
    // (wx, wy): the drag-and-drop protocol of X (XDND, version 5) from a
    // source window of the test's own, the file handed over as a URI list
    // when the window asks for it. True once the window said it is done.
    bool dropfile(Window w, int wx, int wy, const std::string& path)
    {
        auto atom = [&](const char* name) { return XInternAtom(x, name, False); };
        const Atom selection = atom("XdndSelection"), urilist = atom("text/uri-list");
        Window source = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(x, selection, source, CurrentTime);
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(x, w, DefaultRootWindow(x), wx, wy, &rx, &ry, &child);
        auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = atom(type);
            e.xclient.format = 32;
            e.xclient.data.l[0] = long(source);
            e.xclient.data.l[1] = l1, e.xclient.data.l[2] = l2, e.xclient.data.l[3] = l3, e.xclient.data.l[4] = l4;
            XSendEvent(x, w, False, NoEventMask, &e);
            XFlush(x);
        };
        send("XdndEnter", 5L << 24, long(urilist), 0, 0);
        send("XdndPosition", 0, long(rx) << 16 | ry, CurrentTime, long(atom("XdndActionCopy")));
        bool dropped = false, finished = false;
        eventually([&] {
            while (XPending(x)) {
                XEvent e;
                XNextEvent(x, &e);
                if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus") && !dropped) {
                    send("XdndDrop", 0, CurrentTime, 0, 0);
                    dropped = true;
                } else if (e.type == SelectionRequest) {
                    const XSelectionRequestEvent& r = e.xselectionrequest;
                    std::string uri = "file://" + path + "\r\n";
                    XChangeProperty(x, r.requestor, r.property, r.target, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(uri.data()), int(uri.size()));
                    XEvent reply{};
                    reply.xselection.type = SelectionNotify;
                    reply.xselection.requestor = r.requestor;
                    reply.xselection.selection = r.selection;
                    reply.xselection.target = r.target;
                    reply.xselection.property = r.property;
                    reply.xselection.time = r.time;
                    XSendEvent(x, r.requestor, False, NoEventMask, &reply);
                    XFlush(x);
                } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished")) {
                    finished = true;
                }
            }
            return finished;
        }, 10);
        XDestroyWindow(x, source);
        XFlush(x);
        return finished;
    }

    // The window's pixels as 0xRRGGBB, row by row.
    std::vector<std::uint32_t> shot(Window w, int& width, int& height)
    {
        size(w, width, height);
        XImage* image = XGetImage(x, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        std::vector<std::uint32_t> pixels;
        if (!image)
            return pixels;
        for (int py = 0; py < height; py++)
            for (int px = 0; px < width; px++)
                pixels.push_back(std::uint32_t(XGetPixel(image, px, py) & 0xFFFFFF));
        XDestroyImage(image);
        return pixels;
    }

    struct spot {
        int x, y;
        std::uint32_t colour;
    };

    // Waits until every spot of the window has its colour; the spots that do not, otherwise.
    std::string showing(Window w, const std::vector<spot>& spots)
    {
        std::string wrong;
        eventually([&] {
            int width, height;
            auto pixels = shot(w, width, height);
            std::ostringstream out;
            for (const spot& s : spots) {
                bool inside = s.x < width && s.y < height && !pixels.empty();
                std::uint32_t c = inside ? pixels[std::size_t(s.y * width + s.x)] : 0xDEADBEEF;
                if (c != s.colour)
                    out << "(" << s.x << "," << s.y << ") is " << std::hex << c << " not " << s.colour << std::dec
                        << "; ";
            }
            wrong = out.str();
            return wrong.empty();
        }, 5);
        return wrong;
    }

    // Whether the probe's picture sits centred at the largest whole scale that
    // fits the window as it is now; what the window shows where it does not.
    std::string centred(Window w)
    {
        std::string wrong;
        eventually([&] {
            int width, height;
            auto pixels = shot(w, width, height);
            if (pixels.empty()) {
                wrong = "no shot";
                return false;
            }
            int scale = std::max(1, std::min(width / 640, height / 480));
            int left = (width - 640 * scale) / 2, top = (height - 480 * scale) / 2;
            int right = left + 640 * scale - 1, bottom = top + 480 * scale - 1;
            const spot spots[] = {
                {left, top, 0xFF5555}, {left + scale - 1, top + scale - 1, 0xFF5555},  // the corner pixels, whole
                {left + scale, top + scale, 0x0000AA}, {right, bottom, 0x55FF55},
                {right - scale + 1, bottom - scale + 1, 0x55FF55}, {right - scale, bottom - scale, 0xFFFF55},
                {left - 1, top, 0}, {left, top - 1, 0}, {right + 1, bottom, 0}, {right, bottom + 1, 0},  // black around
            };
            std::ostringstream out;
            for (const spot& s : spots) {
                if (s.x < 0 || s.y < 0 || s.x >= width || s.y >= height)
                    continue;
                std::uint32_t c = pixels[std::size_t(s.y * width + s.x)];
                if (c != s.colour)
                    out << "(" << s.x << "," << s.y << ") is " << std::hex << c << " not " << s.colour << std::dec
                        << "; ";
            }
            wrong = out.str().empty() ? "" : std::to_string(width) + "x" + std::to_string(height) + ": " + out.str();
            return wrong.empty();
        }, 3);
        return wrong;
    }

    tempdir dir;
    Display* x = nullptr;
};

constexpr std::uint32_t black = 0x000000, blue = 0x0000AA, lightgrey = 0xAAAAAA, lightblue = 0x5555FF,
                        yellow = 0xFFFF55, lightred = 0xFF5555, lightgreen = 0x55FF55, white = 0xFFFFFF;

TEST_F(WindowRun, ShowsTheScreenScaledWithThePointerAndPassesOnPointerButtonsAndKeys)
{
    process probe(program("tavrin-windowprobe"), environment(), "out.txt", "err.txt");
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    int width, height;
    size(w, width, height);
    EXPECT_EQ(width, 1280);  // the largest whole scale on a 1280×1024 desktop is 2
    EXPECT_EQ(height, 960);

    pointer(w, 200, 100);
    EXPECT_TRUE(eventually([&] { return lastline("out.txt") == "mouse 0 100 50"; })) << lastline("out.txt");
    EXPECT_EQ(showing(w, {{0, 0, lightred}, {1, 1, lightred}, {2, 2, blue}, {1277, 957, yellow},
                          {1278, 958, lightgreen}, {1279, 959, lightgreen},
                          {200, 100, black}, {201, 101, black},   // the arrow's tip on the pointer's pixel
                          {202, 104, white}, {214, 134, white},   // its fill and its tail
                          {202, 100, blue}, {200, 136, blue}}),   // and the picture around it
              "");

    XMoveResizeWindow(x, w, 0, 0, 1270, 1000);  // too narrow for scale 2: scale 1, letterboxed at (315, 260)
    XFlush(x);
    EXPECT_EQ(showing(w, {{314, 260, black}, {315, 259, black}, {315, 260, lightred}, {316, 261, blue},
                          {953, 738, yellow}, {954, 739, lightgreen}, {955, 739, black}, {954, 740, black}}),
              "");
    pointer(w, 315 + 10, 260 + 20);
    EXPECT_TRUE(eventually([&] { return lastline("out.txt") == "mouse 0 10 20"; })) << lastline("out.txt");
    pointer(w, 5, 5);  // on the border: the nearest corner of the screen
    EXPECT_TRUE(eventually([&] { return lastline("out.txt") == "mouse 0 0 0"; })) << lastline("out.txt");
    pointer(w, 1269, 999);
    EXPECT_TRUE(eventually([&] { return lastline("out.txt") == "mouse 0 639 479"; })) << lastline("out.txt");
    pointer(w, 315 + 100, 260 + 50);
    EXPECT_TRUE(eventually([&] { return lastline("out.txt") == "mouse 0 100 50"; })) << lastline("out.txt");

    struct press {
        unsigned button;
        bool down;
        const char* report;
    };
    for (press p : {press{2, true, "mouse 4 100 50"}, press{2, false, "mouse 0 100 50"}, press{1, true, "mouse 1 100 50"},
                    press{3, true, "mouse 3 100 50"}, press{1, false, "keys"}}) {
        button(p.button, p.down);
        EXPECT_TRUE(eventually([&] { return lastline("out.txt") == p.report; }))
            << "button " << p.button << " " << p.down << ": " << lastline("out.txt");
    }
    button(3, false);

    XSetInputFocus(x, w, RevertToParent, CurrentTime);
    struct stroke {
        KeySym sym;
        bool shift;
        std::vector<int> bytes;
    };
    const stroke strokes[] = {
        {XK_a, false, {97}}, {XK_a, true, {65}}, {XK_1, false, {49}}, {XK_space, false, {32}},
        {XK_grave, true, {126}}, {XK_Return, false, {13}}, {XK_BackSpace, false, {8}}, {XK_Escape, false, {27}},
        {XK_Tab, false, {9}}, {XK_Up, false, {0, 72}}, {XK_Down, false, {0, 80}}, {XK_Left, false, {0, 75}},
        {XK_Right, false, {0, 77}}, {XK_Home, false, {0, 71}}, {XK_End, false, {0, 79}}, {XK_Prior, false, {0, 73}},
        {XK_Next, false, {0, 81}}, {XK_Insert, false, {0, 82}}, {XK_Delete, false, {0, 83}}, {XK_F1, false, {0, 59}},
        {XK_F10, false, {0, 68}}, {XK_KP_Up, false, {0, 72}},  // the keypad with Num Lock off
        {XK_F11, false, {}}, {XK_Control_L, false, {}},        // keys a PC's getch never sees
        {XK_z, false, {122}},
    };
    std::vector<std::string> expected = {"keys"};
    for (const stroke& s : strokes) {  // one at a time, as typed: the keyboard buffer holds 15 keys
        std::size_t before = lines("out.txt").size();
        if (s.shift)
            key(XK_Shift_L, true);
        key(s.sym, true);
        key(s.sym, false);
        if (s.shift)
            key(XK_Shift_L, false);
        for (int b : s.bytes)
            expected.push_back("key " + std::to_string(b));
        eventually([&] { return lines("out.txt").size() >= before + s.bytes.size(); }, 5);
    }
    auto out = lines("out.txt");
    std::vector<std::string> typed(std::find(out.begin(), out.end(), "keys"), out.end());
    EXPECT_EQ(typed, expected);

    closebutton(w);  // while the program waits for a key
    EXPECT_EQ(probe.finish(), 1);
}

// The larger pointer, the magnifier and the white border are drawn over the
// probe's picture (blue left, yellow right), at scale 2: the pointer three
// times the arrow's size and ringed in white; the pixels around it four
// times as large in a square up and to the left, the pointer's own ringed
// and a grid between them; the border white once the window is larger than
// the picture. None of the keys reaches the program.
TEST_F(WindowRun, TheLargerPointerTheMagnifierAndTheWhiteBorderAreDrawnOverThePicture)
{
    process probe(program("tavrin-windowprobe"), environment(), "out.txt", "err.txt", {"--pointer=3"});
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    XSetInputFocus(x, w, RevertToParent, CurrentTime);
    constexpr std::uint32_t darkgrey = 0x555555;
    auto at = [](int sx) { return 2 * sx; };  // screen pixels at scale 2

    EXPECT_TRUE(eventually([&] {  // the window may be mapped before it follows the pointer: moved until the probe has it
        pointer(w, at(101), at(51));
        pointer(w, at(100), at(50));
        return lastline("out.txt") == "mouse 0 100 50";
    })) << lastline("out.txt");
    EXPECT_EQ(showing(w, {{at(100), at(50), black},                   // the tip
                          {at(99), at(49), white},                    // the ring round it
                          {at(130), at(80), black},                   // three times the arrow's (10,10)
                          {at(136), at(84), white},                   // the ring right of its row 11
                          {at(150), at(50), blue}}),
              "");

    // The square: 27 pixels across at 4 each, inside a frame of 2, its bottom-right 6 from the pointer.
    tap(XK_F3);  // back to the arrow's own size
    pointer(w, at(320), at(240));
    tap(XK_F2);
    const int inside = 320 - 6 - 112 + 2, middle = inside + 13 * 4;
    EXPECT_EQ(showing(w, {{at(inside - 2), at(inside - 2 - 80), black}, {at(inside - 1), at(inside - 1 - 80), white},
                          {at(middle), at(middle - 80), yellow},          // the pointer's pixel, x 320
                          {at(middle - 4), at(middle - 80), blue},        // x 319
                          {at(middle - 1), at(middle - 80 + 1), black},   // the ring round the pointer's pixel
                          {at(middle - 5), at(middle - 80 + 1), darkgrey},  // the grid
                          {at(320), at(240), black}}),
              "");
    tap(XK_F2, true);  // eight times: 13 pixels across
    const int inside8 = 320 - 6 - 108 + 2, middle8 = inside8 + 6 * 8;
    EXPECT_EQ(showing(w, {{at(middle8), at(middle8 - 80), yellow}, {at(middle8 - 8), at(middle8 - 80), blue}}), "");
    tap(XK_F2);
    EXPECT_EQ(showing(w, {{at(middle8), at(middle8 - 80), blue}}), "") << "the magnifier is still shown";

    XMoveResizeWindow(x, w, 0, 0, 1270, 1000);  // scale 1, letterboxed at (315, 260)
    XFlush(x);
    EXPECT_EQ(showing(w, {{5, 5, black}, {315, 260, lightred}}), "");
    tap(XK_F4);
    EXPECT_EQ(showing(w, {{5, 5, white}, {314, 260, white}, {1265, 995, white}, {315, 260, lightred}}), "");

    button(3, true);  // the probe now reads its keys: none of F2, F3, F4 is there
    EXPECT_TRUE(eventually([&] { return lastline("out.txt") == "keys"; })) << lastline("out.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(lastline("out.txt"), "keys");
    button(3, false);
    closebutton(w);
    EXPECT_EQ(probe.finish(), 1);
}

TEST_F(WindowRun, TheProgramRunsUntilTheWindowsCloseButtonEndsItWithCode1)
{
    process tavrin(program("tavrin"), environment("TAVRIN_STATS=1"), "out.txt", "err.txt");
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(tavrin.running());
    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
    auto err = lines("err.txt");
    EXPECT_TRUE(std::count_if(err.begin(), err.end(), [](const std::string& l) {
                    return l.starts_with("tavrin stats: frame intervals") || l.starts_with("tavrin stats: input to present");
                }) == 2)
        << "the statistics switch printed nothing";
}

// The window destroyed from outside, as xdotool windowclose does it: the
// program ends as by the close button, with code 1 and without a word.
TEST_F(WindowRun, TheWindowDestroyedFromOutsideEndsTheProgramAsTheCloseButtonDoes)
{
    process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt");  // the disk driver speaks
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XDestroyWindow(x, w);
    XFlush(x);
    EXPECT_EQ(tavrin.finish(), 1);
    EXPECT_EQ(lines("err.txt"), std::vector<std::string>{});
}

// The names of a process's threads.
std::vector<std::string> threads(pid_t pid)
{
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

// Without a sound device ALSA, which SDL tries, has much to say on stderr;
// the window says it in one sentence and runs on silent, with no thread of
// SDL's sound left to look for devices ten times a second.
TEST_F(WindowRun, WithoutASoundDeviceOneSentenceSaysSoAndTheWindowRunsOn)
{
    std::vector<std::string> e = environment("SDL_AUDIODRIVER=alsa");
    e.push_back("ALSA_CONFIG_PATH=" + dir.path() + "/no-such-alsa.conf");  // ALSA finds no device at all
    process tavrin(program("tavrin"), e, "out.txt", "err.txt");
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(tavrin.running());
    for (const std::string& name : threads(tavrin.id()))
        EXPECT_FALSE(name.starts_with("SDLHotplug")) << name;
    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
    EXPECT_EQ(lines("err.txt"), std::vector<std::string>{"tavrin: no sound device: Tavrin plays no sound"});
}

// Rising edges from the first to the last of a stretch, per second.
double frequency(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end, int rate)
{
    std::size_t first = 0, last = 0, edges = 0;
    for (std::size_t i = begin + 1; i < end; i++)
        if (samples[i - 1] < 0 && samples[i] > 0) {
            if (edges++ == 0)
                first = i;
            last = i;
        }
    return edges < 2 ? 0 : double(edges - 1) * rate / double(last - first);
}

// The disk driver writes what the speaker sounds: 16-bit mono at 48 kHz. Its
// frequency is counted edge by edge, which tells the timer's 15103.6 Hz from
// the 15000 Hz asked for, where sox's rough frequency could not.
TEST_F(WindowRun, TheSpeakerSoundsTheTimersSquareWaveAndFallsSilentAbove20kHz)
{
    process probe(program("tavrin-windowprobe"), environment("TAVRIN_PROBE=tones"), "out.txt", "err.txt");
    ASSERT_EQ(probe.finish(), 0);
    auto bytes = readfile("audio.raw");
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);

    const auto sounding = window_test::sounding(samples);
    ASSERT_EQ(sounding.size(), 2u) << "1000 Hz and 15000 Hz, then silence for 25000 Hz and after nosound";
    constexpr int rate = 48000;
    const double expected[] = {1193182.0 / 1193, 1193182.0 / 79};
    for (int i = 0; i < 2; i++) {
        double seconds = double(sounding[i].end - sounding[i].begin) / rate;
        EXPECT_GT(seconds, 0.4) << "tone " << i;  // 600 ms asked, to within the audio buffer
        EXPECT_LT(seconds, 0.8) << "tone " << i;
        EXPECT_NEAR(frequency(samples, sounding[i].begin, sounding[i].end, rate), expected[i], expected[i] * 0.002)
            << "tone " << i;
    }
}

// tavrin FILE opens the picture once the main screen is up and the tune
// has played, as File > Open would: its red shows at the canvas's corner.
// The screen pixels of a rectangle of the window's picture, 0xRRGGBB, at
// the window's whole scale with the picture at its top-left corner.
struct view {
    int x1, y1, width, height;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t((y - y1) * width + (x - x1))]; }
};

// How a shot of a rubber band drag looks: the band whole, in part or not at
// all, and the pointer.
struct bandcount {
    int whole = 0, partial = 0, absent = 0, pointerless = 0;
    int shots() const { return whole + partial + absent; }
};

struct point {
    int x, y;
};

// Whether the shot shows the band whole, from the anchor to a far end by the
// pointer: a line (each of its pixels the band's or next to one) or a box
// outline (each edge pixel but the corners, which exclusive-or draws twice).
// Pixels under the pointer's arrow do not count.
enum class seen { whole, partial, absent };

seen classify(const view& v, point anchor, bool line, std::uint32_t colour, bool& pointer)
{
    std::vector<point> band;
    point tip{-1, -1};
    for (int y = v.y1; y < v.y1 + v.height; y++)
        for (int x = v.x1; x < v.x1 + v.width; x++) {
            std::uint32_t c = v.at(x, y);
            if (c == colour)
                band.push_back({x, y});
            else if (c == 0x000000 && tip.x < 0)
                tip = {x, y};  // the arrow's topmost black pixel is its tip
        }
    pointer = tip.x >= 0;
    if (band.empty())
        return seen::absent;
    auto distance = [](point a, point b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); };
    point end = band.front();  // the line's far end; for a box, the corner across from the anchor
    if (line) {
        for (point p : band)
            if (distance(p, anchor) > distance(end, anchor))
                end = p;
    } else {
        int l = anchor.x, r = anchor.x, t = anchor.y, b = anchor.y;
        for (point p : band) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        end = {anchor.x == l ? r : l, anchor.y == t ? b : t};
    }
    if (pointer && distance(end, tip) > 12)
        return seen::partial;  // the band stops short of the pointer
    auto covered = [&](point p) {
        if (pointer && p.x >= tip.x && p.x < tip.x + 12 && p.y >= tip.y && p.y < tip.y + 19)
            return true;
        if (p.x < v.x1 || p.y < v.y1 || p.x >= v.x1 + v.width || p.y >= v.y1 + v.height)
            return false;
        for (int dy = line ? -1 : 0; dy <= (line ? 1 : 0); dy++)
            for (int dx = line ? -1 : 0; dx <= (line ? 1 : 0); dx++) {
                point q{p.x + dx, p.y + dy};
                if (q.x >= v.x1 && q.y >= v.y1 && q.x < v.x1 + v.width && q.y < v.y1 + v.height &&
                    v.at(q.x, q.y) == colour)
                    return true;
            }
        return false;
    };
    std::vector<point> expected;
    if (line) {
        int steps = distance(anchor, end);
        for (int i = 0; i <= steps; i++)
            expected.push_back({anchor.x + (end.x - anchor.x) * i / std::max(steps, 1),
                                anchor.y + (end.y - anchor.y) * i / std::max(steps, 1)});
    } else {
        int l = std::min(anchor.x, end.x), r = std::max(anchor.x, end.x);
        int t = std::min(anchor.y, end.y), b = std::max(anchor.y, end.y);
        for (int x = l + 1; x < r; x++)
            expected.insert(expected.end(), {{x, t}, {x, b}});
        for (int y = t + 1; y < b; y++)
            expected.insert(expected.end(), {{l, y}, {r, y}});
    }
    for (point p : expected)
        if (!covered(p))
            return seen::partial;
    return seen::whole;
}

TEST_F(WindowRun, RubberBandsAndTheSelectFlashAreSeenWholeWithThePointer)
{
    process tavrin(program("tavrin"), environment(), "out.txt", "err.txt");
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    int width, height;
    size(w, width, height);
    const int scale = width / 640;
    auto look = [&](int x1, int y1, int x2, int y2) {
        view v{x1, y1, x2 - x1 + 1, y2 - y1 + 1, {}};
        XImage* image = XGetImage(x, w, x1 * scale, y1 * scale, unsigned(v.width * scale), unsigned(v.height * scale),
                                  AllPlanes, ZPixmap);
        if (!image)
            return v;
        for (int y = 0; y < v.height; y++)
            for (int px = 0; px < v.width; px++)
                v.pixels.push_back(std::uint32_t(XGetPixel(image, px * scale, y * scale) & 0xFFFFFF));
        XDestroyImage(image);
        return v;
    };
    auto at = [&](int sx, int sy) { pointer(w, sx * scale + scale / 2, sy * scale + scale / 2); };
    auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    auto click = [&](int sx, int sy) {
        at(sx, sy);
        pause(50);
        button(1, true);
        pause(100);
        button(1, false);
        pause(150);
    };
    pause(3500);  // the start-up tune

    struct drag {
        const char* tool;
        point button, anchor, end;
        bool line;
    };
    const drag drags[] = {
        {"Line", {25, 77}, {120, 70}, {230, 160}, true},
        {"ellipse", {72, 77}, {330, 70}, {440, 160}, false},
        {"Box", {25, 97}, {120, 250}, {230, 340}, false},
        {"Select", {72, 157}, {330, 250}, {440, 340}, false},
    };
    constexpr std::uint32_t band = 0x0000AA;        // yellow by exclusive-or on the white canvas
    constexpr std::uint32_t flash = 0x55FFFF;       // the Select flash in red on white
    for (const drag& d : drags) {
        SCOPED_TRACE(d.tool);
        if (std::strcmp(d.tool, "Select") == 0)
            click(50, 405);  // red from the palette, for the flash
        click(d.button.x, d.button.y);
        at(d.anchor.x, d.anchor.y);
        pause(50);
        button(1, true);
        pause(100);
        bandcount count;
        constexpr int steps = 110;  // a slow drag: about 2 pixels every 20 ms
        for (int i = 1; i <= steps; i++) {
            at(d.anchor.x + (d.end.x - d.anchor.x) * i / steps, d.anchor.y + (d.end.y - d.anchor.y) * i / steps);
            for (int shot = 0; shot < 3; shot++) {
                bool pointer;
                view v = look(d.anchor.x - 2, d.anchor.y - 2, d.end.x + 14, d.end.y + 21);
                ASSERT_FALSE(v.pixels.empty());
                switch (classify(v, d.anchor, d.line, band, pointer)) {
                case seen::whole: count.whole++; break;
                case seen::partial: count.partial++; break;
                case seen::absent: count.absent++; break;
                }
                count.pointerless += !pointer;
                pause(2);
            }
        }
        button(1, false);
        std::printf("%s band: %d shots, %d whole, %d partial, %d absent, %d without the pointer\n", d.tool,
                    count.shots(), count.whole, count.partial, count.absent, count.pointerless);
        EXPECT_GE(count.whole, count.shots() * 40 / 100);
        EXPECT_LE(count.partial, count.shots() * 5 / 100);
        EXPECT_EQ(count.pointerless, 0);
        if (std::strcmp(d.tool, "Select") == 0) {
            bandcount flashes;
            auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (std::chrono::steady_clock::now() < end) {
                bool pointer;
                view v = look(d.anchor.x - 2, d.anchor.y - 2, d.end.x + 14, d.end.y + 21);
                switch (classify(v, d.anchor, false, flash, pointer)) {
                case seen::whole: flashes.whole++; break;
                case seen::partial: flashes.partial++; break;
                case seen::absent: flashes.absent++; break;
                }
            }
            std::printf("Select flash: %d shots in 300 ms, %d whole, %d partial\n", flashes.shots(), flashes.whole,
                        flashes.partial);
            EXPECT_GE(flashes.whole, 1);
            EXPECT_EQ(flashes.partial, 0);
        }
        pause(300);
    }
    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
}

TEST_F(WindowRun, ThePictureStaysCentredAtAWholeScaleThroughResizesAndFullScreenToggles)
{
    process probe(program("tavrin-windowprobe"), environment(), "out.txt", "err.txt");
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    EXPECT_EQ(centred(w), "");
    auto resize = [&](unsigned width, unsigned height) {
        return [=, this] {
            XMoveResizeWindow(x, w, 0, 0, width, height);
            XFlush(x);
        };
    };
    auto fullscreen = [&] {
        XSetInputFocus(x, w, RevertToParent, CurrentTime);
        key(XK_Alt_L, true);
        key(XK_Return, true);
        key(XK_Return, false);
        key(XK_Alt_L, false);
    };
    struct step {
        const char* what;
        std::function<void()> act;
    };
    const step steps[] = {  // with no window manager, as in the virtual X server
        {"resized to the full display", resize(1280, 1024)}, {"resized back", resize(1280, 960)},
        {"Alt+Enter", fullscreen}, {"Alt+Enter again", fullscreen},
        {"resized small", resize(900, 700)}, {"Alt+Enter from small", fullscreen},
        {"resized while full screen", resize(1000, 800)}, {"Alt+Enter back", fullscreen},
        {"resized below the screen's size", resize(500, 700)}, {"Alt+Enter", fullscreen},
        {"Alt+Enter again", fullscreen}, {"resized to the full display", resize(1280, 1024)},
    };
    for (const step& s : steps) {
        s.act();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(centred(w), "") << "after " << s.what;
    }
    closebutton(w);
    EXPECT_EQ(probe.finish(), 1);
}

TEST_F(WindowRun, AFileNamedAtStartIsOpened)
{
    writefile("red.dat", std::string("49\r\n39\r\n") + std::string(50 * 40, char(28 + 4)));
    process tavrin(program("tavrin"), environment(), "out.txt", "err.txt", {"red.dat"});
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    constexpr std::uint32_t red = 0xAA0000;
    bool shown = eventually([&] { return showing(w, {{2 * 110, 2 * 60, red}, {2 * 149, 2 * 89, red}}).empty(); });
    EXPECT_TRUE(shown) << showing(w, {{2 * 110, 2 * 60, red}});
    EXPECT_EQ(showing(w, {{2 * 150, 2 * 90, white}}), "");
    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
}

// A PNG dropped on the window is opened as File > Open opens it.
TEST_F(WindowRun, AFileDroppedOnTheWindowIsOpened)
{
    picture dropped{.width = 30, .height = 20, .pixels = std::vector<std::uint8_t>(30 * 20, 2)};
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(pngfile::encode(dropped, png));
    writefile("green.png", png);
    process tavrin(program("tavrin"), environment(), "out.txt", "err.txt");
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    EXPECT_TRUE(dropfile(w, 400, 400, dir.path() + "/green.png")) << "the window never finished the drop";
    constexpr std::uint32_t green = 0x00AA00;
    bool shown = eventually([&] { return showing(w, {{2 * 100, 2 * 50, green}, {2 * 129, 2 * 69, green}}).empty(); });
    EXPECT_TRUE(shown) << showing(w, {{2 * 100, 2 * 50, green}});
    EXPECT_EQ(showing(w, {{2 * 130, 2 * 70, white}}), "");
    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
}

// Started as the desktop entry starts it, the program works in Tavrin/ in
// the pictures folder, made when missing: its clipboard file appears there.
TEST_F(WindowRun, FromTheDesktopItWorksInThePicturesFolder)
{
    std::ifstream entry(std::string(TAVRIN_SOURCE_DIR) + "/packaging/tavrin.desktop");
    std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nExec=tavrin --pictures-folder %f\n"), std::string::npos);

    struct place {
        const char* userdirs;  // what ~/.config/user-dirs.dirs says, nullptr for no such file
        const char* folder;    // where the program is to work, under the home folder
    };
    std::vector<place> places = {{nullptr, "Pictures/Tavrin"}};
    if (onpath("xdg-user-dir"))
        places.push_back({"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder/Tavrin"});
    for (const place& p : places) {
        SCOPED_TRACE(p.folder);
        std::string home = dir.path() + "/home-" + std::to_string(p.userdirs != nullptr);
        std::filesystem::create_directories(home + "/.config");
        if (p.userdirs)
            writefile(home + "/.config/user-dirs.dirs", std::string(p.userdirs));
        std::vector<std::string> e = environment("HOME=" + home);
        e.push_back("XDG_CONFIG_HOME");
        process tavrin(program("tavrin"), e, "out.txt", "err.txt", {"--pictures-folder"});
        EXPECT_TRUE(eventually([&] { return exists(home + "/" + p.folder + "/ccp.dat"); }));
        EXPECT_FALSE(exists("ccp.dat"));
        Window w = find("Tavrin 3.1");
        closebutton(w);
        EXPECT_EQ(tavrin.finish(), 1);
    }
}

// A click pressed and let go with no time between, as a touchpad's tap
// comes, is not lost between two polls of the program: it opens the File
// menu as a slower click does.
TEST_F(WindowRun, AClickAsShortAsATapIsNotLost)
{
    process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt");
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    ASSERT_TRUE(eventually([&] { return title(w) == "Tavrin 3.1 \u2014 tempo.dat"; })) << "the main loop never ran";
    const std::vector<spot> menu = {{2 * 20, 2 * 88, lightgrey}}, nomenu = {{2 * 20, 2 * 88, lightblue}};
    EXPECT_EQ(showing(w, nomenu), "");
    pointer(w, 2 * 20, 2 * 27);  // on File
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XTestFakeButtonEvent(x, 1, True, CurrentTime);  // both in one flush: the window takes them in together
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XFlush(x);
    EXPECT_EQ(showing(w, menu), "") << "the tap was lost";
    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z as real key events: a Draw stroke undone
// and redone, the title naming the picture and marking it while it is
// changed; with the button held the keys do nothing.
TEST_F(WindowRun, UndoKeysAndTheTitle)
{
    process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt");
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    const std::string name = "Tavrin 3.1 \u2014 tempo.dat";
    ASSERT_TRUE(eventually([&] { return title(w) == name; })) << title(w);
    char* oldname = nullptr;  // the name in Latin-1, for window managers that read only that one
    XFetchName(x, w, &oldname);
    EXPECT_STREQ(oldname, "Tavrin 3.1 - tempo.dat");
    XFree(oldname);
    XSetInputFocus(x, w, RevertToParent, CurrentTime);

    auto at = [&](int sx, int sy) { pointer(w, 2 * sx, 2 * sy); };  // screen pixels at scale 2
    auto click = [&](int sx, int sy) {
        at(sx, sy);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        button(1, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    };
    auto chord = [&](std::vector<KeySym> keys) {
        for (KeySym k : keys)
            key(k, true);
        for (auto k = keys.rbegin(); k != keys.rend(); ++k)
            key(*k, false);
    };
    const std::vector<spot> drawn = {{2 * 250, 2 * 200, black}}, clean = {{2 * 250, 2 * 200, white}};

    click(72, 57);  // Draw
    at(200, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    button(1, true);
    for (int sx = 200; sx <= 300; sx += 10) {
        at(sx, 200);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    chord({XK_Control_L, XK_z});  // with the button held: nothing
    button(1, false);
    EXPECT_EQ(showing(w, drawn), "");
    EXPECT_TRUE(eventually([&] { return title(w) == name + " *"; })) << title(w);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(showing(w, drawn), "") << "undone while the button was held";

    chord({XK_Control_L, XK_z});
    EXPECT_EQ(showing(w, clean), "");
    EXPECT_TRUE(eventually([&] { return title(w) == name; })) << title(w);
    chord({XK_Control_L, XK_y});
    EXPECT_EQ(showing(w, drawn), "");
    EXPECT_TRUE(eventually([&] { return title(w) == name + " *"; })) << title(w);
    chord({XK_Control_L, XK_z});
    EXPECT_EQ(showing(w, clean), "");
    chord({XK_Control_L, XK_Shift_L, XK_z});
    EXPECT_EQ(showing(w, drawn), "");

    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
}

// A session of clicks, drags and typing, made with the keys alone in the
// window and by the mouse in a script for the runner.
struct act {
    enum kind { click, drag, type } what;
    int x = 0, y = 0, tox = 0, toy = 0;  // where, and where a drag ends
    std::string text{};                  // typed into a text field, then Enter
};

const std::vector<act> session = {
    {act::click, 50, 405},                  // red from the palette
    {act::click, 25, 97},                   // Box
    {act::drag, 200, 150, 300, 220},
    {act::click, 25, 217},                  // Filler, ON
    {act::click, 225, 190},
    {act::click, 72, 77},                   // ellipse, filled
    {act::drag, 350, 150, 452, 231},
    {act::click, 72, 97},                   // Text
    {act::click, 220, 300},
    {act::type, 0, 0, 0, 0, "Keys alone"},
    {act::click, 72, 157},                  // Select, Copy, Select elsewhere, Paste
    {act::drag, 190, 140, 262, 205},
    {act::click, 72, 137},
    {act::drag, 420, 300, 425, 305},
    {act::click, 25, 157},
    {act::click, 20, 27},                   // File, Save As
    {act::click, 30, 97},
    {act::type, 0, 0, 0, 0, "keys.dat"},
    {act::click, 72, 117},                  // Inv.Col, then File, Open the picture saved
    {act::click, 20, 27},
    {act::click, 30, 65},
    {act::type, 0, 0, 0, 0, "keys.dat"},
    {act::click, 20, 27},                   // File, Save As again
    {act::click, 30, 97},
    {act::type, 0, 0, 0, 0, "again.dat"},
};

std::string mousescript(const std::vector<act>& acts)
{
    std::ostringstream s;
    s << "wait 3600\n";  // the start-up tune
    for (const act& a : acts) {
        if (a.what == act::click)
            s << "move " << a.x << " " << a.y << "\ndown\nwait 30\nup\nwait 300\n";
        else if (a.what == act::drag)
            s << "move " << a.x << " " << a.y << "\ndown\nwait 50\nmove " << a.tox << " " << a.toy
              << " 100\nwait 50\nup\nwait 300\n";
        else
            s << "type " << a.text << "\nkey enter\nwait 500\n";
    }
    return s.str();
}

// The keyboard alone drives the program as the mouse does: the same
// session by arrow keys (Shift for 8 pixels, the keypad's for one), Space
// held for drags and Enter for clicks in the window, and by the mouse in
// the runner, saves byte for byte the same pictures. None of the pointer's
// keys reaches a text field typed into later, which would change the names.
TEST_F(WindowRun, TheKeyboardAloneMakesTheFilesTheMouseMakes)
{
    std::filesystem::create_directory("mouse");
    writefile("mouse.script", mousescript(session));
    ASSERT_EQ(std::system(("cd mouse && " + program("tavrin-replay") + " ../mouse.script").c_str()), 0);
    ASSERT_TRUE(exists("mouse/again.dat"));

    process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt");
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    ASSERT_TRUE(eventually([&] { return title(w) == "Tavrin 3.1 \u2014 tempo.dat"; })) << "the main loop never ran";
    XSetInputFocus(x, w, RevertToParent, CurrentTime);
    auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    auto tap = [&](KeySym k, bool shift = false) {
        WindowRun::tap(k, shift);
        pause(2);
    };
    for (int i = 0; i < 80; i++) {  // to the top-left corner, wherever the pointer was
        tap(XK_Left, true);
        tap(XK_Up, true);
    }
    // Whether the text field is open: a point of its title bar is blue,
    // where the canvas under it never is.
    auto fieldopen = [&] {
        int width, height;
        const std::vector<std::uint32_t> pixels = shot(w, width, height);
        const int scale = std::min(width / vga::width, height / vga::height);
        const int left = (width - scale * vga::width) / 2, top = (height - scale * vga::height) / 2;
        const std::size_t at = std::size_t((top + scale * 108) * width + left + scale * 300);
        return at < pixels.size() && pixels[at] == blue;
    };
    int px = 0, py = 0;
    auto walk = [&](int tx, int ty) {
        for (; px != tx; px += px < tx ? 1 : -1)
            if (std::abs(tx - px) >= 8) {
                tap(px < tx ? XK_Right : XK_Left, true);
                px += px < tx ? 7 : -7;
            } else {
                tap(px < tx ? XK_KP_Right : XK_KP_Left);
            }
        for (; py != ty; py += py < ty ? 1 : -1)
            if (std::abs(ty - py) >= 8) {
                tap(py < ty ? XK_Down : XK_Up, true);
                py += py < ty ? 7 : -7;
            } else {
                tap(py < ty ? XK_KP_Down : XK_KP_Up);
            }
        pause(50);
    };
    for (const act& a : session) {
        if (a.what == act::click) {
            walk(a.x, a.y);
            tap(XK_Return);
            pause(300);
        } else if (a.what == act::drag) {
            walk(a.x, a.y);
            key(XK_space, true);
            pause(300);  // the press seen where it was made, by a program that may still be saving a file
            walk(a.tox, a.toy);
            pause(100);
            key(XK_space, false);
            pause(300);
        } else {
            // Typed once the field shows, as a user types: a Space that came
            // before the program reads keys would be the pointer's. The
            // pointer's keys go on once the field has closed.
            ASSERT_TRUE(eventually(fieldopen)) << "the text field did not open";
            pause(100);
            for (char c : a.text) {
                const std::string name = c == '.' ? "period" : c == ' ' ? "space" : std::string(1, c);
                tap(XStringToKeysym(name.c_str()), std::isupper(static_cast<unsigned char>(c)));
            }
            tap(XK_Left);  // in the field an arrow is the program's key, which it ignores
            tap(XK_Return);
            ASSERT_TRUE(eventually([&] { return !fieldopen(); })) << "the text field did not close";
            pause(300);
        }
    }
    ASSERT_TRUE(eventually([&] { return exists("again.dat"); })) << "the last Save As did not happen";
    EXPECT_EQ(readfile("keys.dat"), readfile("mouse/keys.dat"));
    EXPECT_EQ(readfile("again.dat"), readfile("mouse/again.dat"));
    EXPECT_EQ(readfile("again.dat"), readfile("keys.dat")) << "Open did not bring the saved picture back";
    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
}

// ---- Recorded sessions, driven by xdotool as a user's input ----

std::string unzipped(const std::string& file)
{
    gzFile in = gzopen(file.c_str(), "rb");
    std::string text;
    char chunk[1 << 16];
    for (int n; in && (n = gzread(in, chunk, sizeof chunk)) > 0;)
        text.append(chunk, std::size_t(n));
    if (in)
        gzclose(in);
    return text;
}

// The recording with a shot taken where the pointer last went before its
// last press: the screen as the user left it before that press.
std::string shotbeforelastpress(std::string text, const std::string& name)
{
    std::size_t press = text.rfind("\ndown\n");
    std::size_t move = text.rfind("\nmove ", press);
    return text.insert(move + 1, "shot " + name + "\n");
}

std::map<std::string, std::vector<std::uint8_t>> filesin(const std::string& folder)
{
    std::map<std::string, std::vector<std::uint8_t>> all;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file())
            all[e.path().filename().string()] = readfile(e.path().string());
    return all;
}

// Where two screens of colour numbers differ: "" when they do not.
std::string differ(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    int n = 0, x1 = 640, y1 = 480, x2 = -1, y2 = -1;
    for (std::size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i]) {
            int px = int(i % 640), py = int(i / 640);
            n++, x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
        }
    return n == 0 ? "" : std::to_string(n) + " pixels differ in (" + std::to_string(x1) + "," + std::to_string(y1) +
                             ")-(" + std::to_string(x2) + "," + std::to_string(y2) + ")";
}

class WindowRecording : public WindowRun {
protected:
    void SetUp() override
    {
        WindowRun::SetUp();
        if (!onpath("xdotool"))
            GTEST_SKIP() << "xdotool is not installed";
    }

    // xdotool on the virtual X server, as a user's hand.
    void xdo(const std::string& args)
    {
        ASSERT_EQ(std::system(("DISPLAY=" + server.name + " xdotool " + args).c_str()), 0) << args;
    }
    void at(Window w, int sx, int sy)  // screen pixels, the window at scale 2
    {
        xdo("mousemove --window " + std::to_string(w) + " " + std::to_string(2 * sx) + " " + std::to_string(2 * sy));
        last = {sx, sy};
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void click(Window w, int sx, int sy, int after = 250)
    {
        at(w, sx, sy);
        pause(50);
        xdo("mousedown 1");
        pause(60);
        xdo("mouseup 1");
        pause(after);
    }
    void drag(Window w, point from, point to)
    {
        at(w, from.x, from.y);
        pause(50);
        xdo("mousedown 1");
        for (int i = 1; i <= 20; i++) {
            at(w, from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20);
            pause(10);
        }
        xdo("mouseup 1");
        pause(250);
    }
    void typed(Window w, const std::string& text)
    {
        XSetInputFocus(x, w, RevertToParent, CurrentTime);
        XFlush(x);
        xdo("type --delay 60 '" + text + "'");
        xdo("key Return");
        pause(300);
    }
    void menu(Window w, int item)
    {
        click(w, 20, 27, 200);  // File
        click(w, 30, item, 300);
    }

    // The window's screen as colour numbers, but for the pointer's arrow,
    // left 255 where the arrow may lie; the pointer where it was then.
    std::vector<std::uint8_t> screenof(Window w)
    {
        seenat = last;
        int width, height;
        auto pixels = shot(w, width, height);
        std::vector<std::uint8_t> out(640 * 480, 255);
        for (int y = 0; y < 480 && !pixels.empty(); y++)
            for (int sx = 0; sx < 640; sx++) {
                std::uint32_t c = pixels[std::size_t(2 * y * width + 2 * sx)];
                for (int n = 0; n < 16; n++)
                    if (c == (std::uint32_t(vga::palette[n].r) << 16 | vga::palette[n].g << 8 | vga::palette[n].b))
                        out[std::size_t(y * 640 + sx)] = std::uint8_t(n);
            }
        hidepointer(out);
        return out;
    }
    void hidepointer(std::vector<std::uint8_t>& screen)
    {
        for (int y = std::max(0, seenat.y - 1); y <= std::min(479, seenat.y + 21); y++)
            for (int sx = std::max(0, seenat.x - 1); sx <= std::min(639, seenat.x + 13); sx++)
                screen[std::size_t(y * 640 + sx)] = 255;
    }
    std::vector<std::uint8_t> shotof(const std::string& png)
    {
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        if (readpng(png, pixels, w, h))
            hidepointer(pixels);
        return pixels;
    }
    // tavrin-replay in folder on args; its exit code.
    int replay(const std::string& folder, const std::string& args)
    {
        return WEXITSTATUS(std::system(("cd '" + folder + "' && " + bindir() + "/tavrin-replay " + args + " 2>err.txt").c_str()));
    }

    point last{320, 240};  // where the pointer was sent last, in screen pixels
    point seenat{};        // and where it was when the window's screen was last taken
};

// The whole of a session, recorded, then played in an empty folder: the
// files it wrote byte for byte, and the screen the user last saw.
TEST_F(WindowRecording, ASessionRecordedPlaysInAnEmptyFolderToTheSameFilesAndScreen)
{
    writefile("given.dat", std::string("9\r\n9\r\n") + std::string(100, char(28 + 10)));
    std::vector<std::uint8_t> seen;
    {
        process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt",
                       {"--record", "session.rec"});
        Window w = find("Tavrin 3.1");
        ASSERT_NE(w, 0u) << "no window came up";
        ASSERT_TRUE(eventually([&] { return title(w) == "Tavrin 3.1 \u2014 tempo.dat"; })) << "the main loop never ran";
        click(w, 50, 405);  // red
        click(w, 25, 117);  // Spray, held for a second
        at(w, 300, 200);
        xdo("mousedown 1");
        pause(1000);
        xdo("mouseup 1");
        pause(250);
        click(w, 25, 97);   // Box
        drag(w, {150, 300}, {250, 400});
        click(w, 72, 97);   // Text
        click(w, 400, 100, 300);
        typed(w, "Hello");
        menu(w, 97);        // Save As
        typed(w, "pic.dat");
        menu(w, 65);        // Open
        typed(w, "given.dat");
        xdo("key ctrl+z");
        pause(300);
        click(w, 72, 157);  // Select
        drag(w, {120, 60}, {200, 120});
        click(w, 72, 137, 300);  // Copy
        click(w, 25, 157, 300);  // Paste
        pause(300);
        seen = screenof(w);
        click(w, 631, 7);  // the close box
        EXPECT_EQ(tavrin.finish(), 1);
    }
    std::filesystem::create_directory("played");
    writefile("marked.rec", shotbeforelastpress(unzipped("session.rec"), "final.png"));
    EXPECT_EQ(replay("played", "../marked.rec"), 1) << lastline("played/err.txt");
    EXPECT_EQ(differ(shotof("played/final.png"), seen), "");
    auto written = filesin("."), replayed = filesin("played");
    for (const char* name : {"pic.dat", "ccp.dat", "ta~temp.dat"}) {
        ASSERT_TRUE(written.count(name)) << name;
        EXPECT_EQ(replayed[name], written[name]) << name;
    }
    EXPECT_FALSE(replayed.count("given.dat")) << "a file read is carried, not written";
}

// Killed at once, a recording holds all but at most its last second: played,
// it shows what the user saw a second before; idle, it does not grow.
TEST_F(WindowRecording, KilledItHoldsAllButItsLastSecondAndIdleItDoesNotGrow)
{
    process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt",
                   {"--record", "session.rec"});
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    ASSERT_TRUE(eventually([&] { return title(w) == "Tavrin 3.1 \u2014 tempo.dat"; })) << "the main loop never ran";
    click(w, 25, 97);  // Box
    drag(w, {150, 100}, {400, 300});
    const std::vector<std::uint8_t> seen = screenof(w);
    pause(1200);
    const auto idle = std::filesystem::file_size("session.rec");
    pause(2000);
    EXPECT_EQ(std::filesystem::file_size("session.rec"), idle);
    kill(tavrin.id(), SIGKILL);
    tavrin.finish();

    std::filesystem::create_directory("played");
    writefile("marked.rec", unzipped("session.rec") + "shot end.png\n");
    EXPECT_EQ(replay("played", "../marked.rec"), 0) << lastline("played/err.txt");
    EXPECT_EQ(differ(shotof("played/end.png"), seen), "");
}

// Played in the window, a recording shows the session again, the user's
// input let go by; then the user goes on from where it left the program.
TEST_F(WindowRecording, APlayedRecordingLeavesTheProgramToTheUser)
{
    {
        process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt",
                       {"--record", "session.rec"});
        Window w = find("Tavrin 3.1");
        ASSERT_NE(w, 0u) << "no window came up";
        ASSERT_TRUE(eventually([&] { return title(w) == "Tavrin 3.1 \u2014 tempo.dat"; })) << "the main loop never ran";
        click(w, 25, 97);  // Box
        drag(w, {150, 100}, {400, 300});
        menu(w, 97);  // Save As
        typed(w, "box.dat");
        closebutton(w);
        EXPECT_EQ(tavrin.finish(), 1);
    }
    std::filesystem::create_directory("played");
    std::filesystem::current_path("played");
    process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt",
                   {"--play", "../session.rec", "--speed", "2"});
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    pause(2500);
    click(w, 72, 157);  // Select, while it plays: let go by
    ASSERT_TRUE(eventually([&] { return exists("box.dat"); })) << "the play never saved";
    EXPECT_EQ(readfile("box.dat"), readfile("../box.dat"));
    ASSERT_TRUE(eventually([&] { return title(w) == "Tavrin 3.1 \u2014 box.dat"; })) << title(w);
    pause(500);
    click(w, 72, 57);  // Draw, the play over: the user's own
    drag(w, {450, 350}, {500, 400});
    EXPECT_EQ(showing(w, {{2 * 475, 2 * 375, black}}), "");
    EXPECT_TRUE(eventually([&] { return title(w) == "Tavrin 3.1 \u2014 box.dat *"; })) << title(w);
    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
    std::filesystem::current_path(dir.path());
}

// Points on the buttons of SDL's message box, left to right: the middles of
// the three runs of the face of its buttons across the row where they are
// longest (a row above the labels).
std::vector<std::pair<int, int>> boxbuttons(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    constexpr std::uint32_t fill = 0xE0E0E0;  // the face of a button, as the window asks SDL for it
    std::vector<std::pair<int, int>> best;
    int longest = 0;
    for (int py = 0; py < height; py++) {
        std::vector<std::pair<int, int>> runs;
        int total = 0;
        for (int px = 0; px < width; px++) {
            int start = px;
            while (px < width && pixels[std::size_t(py * width + px)] == fill)
                px++;
            if (px - start >= 20) {
                runs.push_back({(start + px) / 2, py});
                total += px - start;
            }
        }
        if (runs.size() == 3 && total > longest) {
            best = runs;
            longest = total;
        }
    }
    return best;
}

// The window manager's close keeps the modified canvas as a recovery
// picture; each later start asks about it in SDL's message box, whose
// buttons are pressed here: Keep for later leaves it, Restore puts it back
// as one undoable step under its name, marked recovered, and the run's own
// picture takes its place; Discard deletes it.
TEST_F(WindowRun, TheRecoveryPictureKeptOnCloseAndOfferedAtTheNextStart)
{
    const std::string state = dir.path() + "/state/tavrin";
    auto pictures = [&] {
        std::vector<std::string> found;
        std::error_code none;
        for (std::filesystem::directory_iterator e(state, none), end; !none && e != end; e.increment(none))
            if (e->path().extension() == ".dat")
                found.push_back(e->path().string());
        return found;
    };
    const spot drawn{2 * 250, 2 * 200, black}, clean{2 * 250, 2 * 200, white};
    const std::string name = "Tavrin 3.1 \u2014 ";

    {
        process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt");
        Window w = find("Tavrin 3.1");
        ASSERT_NE(w, 0u) << "no window came up";
        ASSERT_TRUE(eventually([&] { return title(w) == name + "tempo.dat"; })) << title(w);
        auto at = [&](int sx, int sy) {
            pointer(w, 2 * sx, 2 * sy);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        };
        at(72, 57);  // Draw
        button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        button(1, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        at(200, 200);
        button(1, true);
        for (int sx = 200; sx <= 300; sx += 10)
            at(sx, 200);
        button(1, false);
        ASSERT_TRUE(eventually([&] { return title(w) == name + "tempo.dat *"; })) << title(w);
        EXPECT_TRUE(eventually([&] { return pictures().size() == 1; })) << "kept at once, as the first change";
        closebutton(w);
        EXPECT_EQ(tavrin.finish(), 1);
    }
    ASSERT_EQ(pictures().size(), 1u);
    const std::string kept = pictures()[0];

    enum { restore, later, discard, unanswered };
    for (int pressed : {unanswered, later, restore, discard}) {
        SCOPED_TRACE(pressed);
        process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt");
        Window box = find("Tavrin: a picture was kept");
        ASSERT_NE(box, 0u) << "no question came up";
        Window w = find("Tavrin 3.1");
        EXPECT_EQ(title(w), name + "tempo.dat") << "the program started as always";
        if (pressed == unanswered) {  // the window closed under the question: it ends, the picture stays
            closebutton(w);
            EXPECT_EQ(tavrin.finish(), 1);
            EXPECT_EQ(pictures(), std::vector<std::string>{kept});
            XWindowAttributes a;
            EXPECT_TRUE(eventually([&] { return !XGetWindowAttributes(x, box, &a); })) << "the question stayed";
            continue;
        }
        int width = 0, height = 0;
        std::vector<std::pair<int, int>> buttons;
        std::vector<std::uint32_t> pixels;
        eventually([&] {
            pixels = shot(box, width, height);
            buttons = boxbuttons(pixels, width, height);
            return buttons.size() == 3;
        }, 5);
        ASSERT_EQ(buttons.size(), 3u) << "Restore, Keep for later, Discard";
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu), long(pixels.size() / 2)) << "not dark on light";
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0x000000u), 100) << "no black text";
        pointer(box, buttons[std::size_t(pressed)].first, buttons[std::size_t(pressed)].second);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        button(1, false);
        if (pressed == restore) {
            EXPECT_EQ(showing(w, {drawn}), "");
            EXPECT_TRUE(eventually([&] { return title(w) == name + "tempo.dat (recovered) *"; })) << title(w);
            XSetInputFocus(x, w, RevertToParent, CurrentTime);
            key(XK_Control_L, true);
            key(XK_z, true);
            key(XK_z, false);
            key(XK_Control_L, false);
            EXPECT_EQ(showing(w, {clean}), "");
            EXPECT_TRUE(eventually([&] { return title(w) == name + "tempo.dat"; })) << title(w);
            key(XK_Control_L, true);
            key(XK_y, true);
            key(XK_y, false);
            key(XK_Control_L, false);
            EXPECT_EQ(showing(w, {drawn}), "");
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(showing(w, {clean}), "");
        }
        if (pressed == restore)  // the run keeps a picture of its own in place of the one it restored
            EXPECT_TRUE(eventually([&] { return pictures().size() == 1 && pictures()[0] != kept; }));
        else
            EXPECT_EQ(pictures(), pressed == discard ? std::vector<std::string>{} : std::vector<std::string>{kept});
        closebutton(w);
        EXPECT_EQ(tavrin.finish(), 1);
    }
}

// A recovery picture that cannot be read is told in the program's own
// message box when Restore is asked for, and an end signal under it ends the
// program as anywhere else, the picture kept.
TEST_F(WindowRun, AnEndSignalEndsTheProgramUnderTheMessageOfAnUnreadablePicture)
{
    const std::string state = dir.path() + "/state/tavrin";
    std::filesystem::create_directories(state);
    const std::string bad = state + "/recovery-20200101-000000-1.dat";
    writefile(bad, std::string("535\r\n400\r\nno pixels"));
    process tavrin(program("tavrin"), environment("SDL_AUDIODRIVER=dummy"), "out.txt", "err.txt");
    Window box = find("Tavrin: a picture was kept");
    ASSERT_NE(box, 0u) << "no question came up";
    Window w = find("Tavrin 3.1");
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> buttons;
    eventually([&] {
        buttons = boxbuttons(shot(box, width, height), width, height);
        return buttons.size() == 3;
    }, 5);
    ASSERT_EQ(buttons.size(), 3u);
    pointer(box, buttons[0].first, buttons[0].second);  // Restore
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    button(1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    button(1, false);
    EXPECT_EQ(showing(w, {{2 * 151, 2 * 108, blue}, {2 * 165, 2 * 150, lightgrey}}), "") << "no message box";
    tavrin.signal(SIGTERM);
    EXPECT_EQ(tavrin.finish(), 1);
    EXPECT_TRUE(exists(bad));
}

// Started from the desktop with a pictures folder it cannot make, it says
// so in its message box, and works on in the current folder.
TEST_F(WindowRun, APicturesFolderThatCannotBeMadeIsToldInTheWindow)
{
    writefile("home", std::string("a file where the home folder should be\n"));
    std::vector<std::string> e = environment("HOME=" + dir.path() + "/home");
    e.push_back("SDL_AUDIODRIVER=dummy");
    process tavrin(program("tavrin"), e, "out.txt", "err.txt", {"--pictures-folder"});
    Window w = find("Tavrin 3.1");
    ASSERT_NE(w, 0u) << "no window came up";
    EXPECT_EQ(showing(w, {{2 * 151, 2 * 108, blue}, {2 * 165, 2 * 150, lightgrey}}), "") << "no message box";
    EXPECT_TRUE(exists("ccp.dat")) << "not working in the current folder";
    closebutton(w);
    EXPECT_EQ(tavrin.finish(), 1);
}

// Without a display, or with one named that cannot be opened, one sentence
// says so and the program ends with code 2 before it starts.
TEST(Windowless, WithoutADisplayOneSentenceAndExitCode2BeforeTheProgramStarts)
{
    const std::string noleakcheck = "ASAN_OPTIONS=detect_leaks=0";  // SDL's D-Bus keeps memory when no display opens
    struct {
        std::vector<std::string> environment;
        const char* sentence;
    } cases[] = {
        {{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", noleakcheck},
         "tavrin: neither DISPLAY nor WAYLAND_DISPLAY names a display for the window."},
        {{"DISPLAY=:64999", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", noleakcheck},
         "tavrin: the display ':64999' named in DISPLAY could not be opened."},
    };
    for (auto& c : cases) {
        tempdir dir;
        std::filesystem::create_directory("run");
        std::filesystem::current_path("run");
        int code;
        {
            process tavrin(bindir() + "/tavrin", c.environment, "../out.txt", "../err.txt");
            code = tavrin.finish();
        }
        std::filesystem::current_path(dir.path());
        EXPECT_EQ(code, 2) << c.sentence;
        EXPECT_EQ(lines("err.txt"), std::vector<std::string>{c.sentence});
        EXPECT_TRUE(std::filesystem::is_empty("run")) << "the program ran and made files";
    }
}

}  // namespace
