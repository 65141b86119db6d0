// The window's arithmetic: the scale it opens at, where the picture sits in
// a window of any size, how pointer positions map back onto the screen, the
// speaker's quantised frequencies, how its stamped changes are rendered,
// when the program's driver calls pause and when the screen is handed over,
// a dropped file handed on, and the question about a kept picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "aids/opening.h"
#include "frontends/kit/handover.h"
#include "frontends/kit/pace.h"
#include "frontends/window/audio.h"
#include "frontends/window/frames.h"
#include "frontends/window/geometry.h"
#include "frontends/window/input.h"
#include "frontends/window/question.h"
#include "frontends/window/shrink.h"
#include "frontends/window/tones.h"
#include "frontends/window/window.h"
#include "machine/graphics.h"
#include "machine/speaker.h"
#include "tests/window/sounding.h"

namespace {

TEST(WindowParts, OpensAtTheLargestWholeScaleThatFitsTheUsableDesktop)
{
    struct desk {
        int w, h, scale;
    };
    for (desk d : {desk{1920, 1040, 2}, desk{1280, 1024, 2}, desk{1279, 1024, 1}, desk{1280, 959, 1},
                   desk{3840, 2100, 4}, desk{800, 600, 1}, desk{320, 200, 1}})
        EXPECT_EQ(window::scalefor(d.w, d.h), d.scale) << d.w << "x" << d.h;
}

TEST(WindowParts, LetterboxesAtAWholeScaleAndShrinksOnlyBelowTheScreensSize)
{
    struct box {
        int w, h;
        window::area picture;
    };
    for (box b : {box{640, 480, {0, 0, 640, 480}}, box{1400, 1000, {60, 20, 1280, 960}},
                  box{1919, 1080, {319, 60, 1280, 960}}, box{1920, 1440, {0, 0, 1920, 1440}},
                  box{641, 2000, {0, 760, 640, 480}}, box{320, 480, {0, 120, 320, 240}},
                  box{1000, 300, {300, 0, 400, 300}}}) {
        window::area a = window::letterbox(b.w, b.h);
        EXPECT_EQ((std::array{a.x, a.y, a.w, a.h}),
                  (std::array{b.picture.x, b.picture.y, b.picture.w, b.picture.h}))
            << b.w << "x" << b.h;
    }
}

TEST(WindowParts, MapsEveryOutputPixelOfThePictureOntoItsScreenPixel)
{
    struct point {
        window::area picture;
        double px, py;
        int x, y;
    };
    for (point p : {point{{60, 20, 1280, 960}, 60, 20, 0, 0}, point{{60, 20, 1280, 960}, 61.9, 21.9, 0, 0},
                    point{{60, 20, 1280, 960}, 62, 22, 1, 1}, point{{60, 20, 1280, 960}, 1339, 979, 639, 479},
                    point{{60, 20, 1280, 960}, 1340, 980, 640, 480}, point{{60, 20, 1280, 960}, 59, 19, -1, -1},
                    point{{0, 120, 320, 240}, 319, 359, 638, 478}}) {
        int x, y;
        window::toscreen(p.picture, p.px, p.py, x, y);
        EXPECT_EQ(x, p.x) << p.px;
        EXPECT_EQ(y, p.y) << p.py;
    }
}

// Below the screen's size every stroke still shows: a one-pixel line and a
// single dot on white, shrunk to a half and to a quarter, darken exactly
// the pixels whose areas hold them, by their share of the area; shrunk by
// an uneven factor, the line still shows on every row.
TEST(WindowParts, AWindowSmallerThanTheScreenAveragesAreasAndLosesNoStroke)
{
    static pointer::screenful shown;
    std::memset(shown, 15, sizeof shown);
    for (int y = 0; y < vga::height; y++)
        shown[y][322] = 0;  // a black line down the screen
    shown[100][100] = 0;    // and a dot
    struct shrunk {
        int w, h;
        std::uint32_t line, dot;  // the grey of each: 255 times the white share of the area
    };
    for (shrunk k : {shrunk{320, 240, 0x808080, 0xBFBFBF}, shrunk{160, 120, 0xBFBFBF, 0xEFEFEF}, shrunk{213, 160, 0, 0}}) {
        SCOPED_TRACE(std::to_string(k.w) + " wide");
        const window::area a{0, 0, k.w, k.h};
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, a.w, a.h, 32, SDL_PIXELFORMAT_XRGB8888);
        ASSERT_NE(surface, nullptr);
        const shrink::spans areas = shrink::plan(a);
        SDL_Rect painted = shrink::paint(surface, a, areas, shown, 0, vga::height - 1);
        EXPECT_EQ(painted.h, a.h);
        auto at = [&](int x, int y) {
            return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
        };
        for (int y = 0; y < a.h; y++) {
            int grey = 0;
            for (int x = 0; x < a.w; x++) {
                if (k.line == 0) {
                    grey += at(x, y) != 0xFFFFFF;
                    continue;
                }
                const int scale = vga::width / a.w;
                std::uint32_t expected = x == 322 / scale ? k.line : x == 100 / scale && y == 100 / scale ? k.dot : 0xFFFFFF;
                ASSERT_EQ(at(x, y), expected) << x << "," << y;
            }
            if (k.line == 0) {
                EXPECT_GE(grey, 1) << "the line is lost on row " << y;
            }
        }
        // Rows 200 and 201 changed: only the picture's rows that take them in are painted.
        painted = shrink::paint(surface, a, areas, shown, 200, 201);
        EXPECT_EQ(painted.y, 200 * a.h / vga::height);
        EXPECT_EQ(painted.h, k.w == 213 ? 2 : 1);
        SDL_FreeSurface(surface);
    }
}

TEST(WindowParts, TheSpeakerPlaysWhatThePCTimersDivisorMakes)
{
    struct tone {
        unsigned hz;
        double played;
    };
    for (tone t : {tone{0, 0}, tone{19, 1193182.0 / 62799}, tone{1000, 1193182.0 / 1193}, tone{1270, 1193182.0 / 939},
                   tone{15000, 1193182.0 / 79}, tone{20000, 1193182.0 / 59}, tone{20001, 0}, tone{65526, 0}})
        EXPECT_DOUBLE_EQ(timerpitch(t.hz), t.played) << t.hz;
}

// The speaker's changes made at their program times, each added once the
// program has made it, and the audio device asking for buffers of 512
// samples on its own schedule, late by up to `jitter` seconds.
std::vector<std::int16_t> play(const std::vector<tones::change>& changes, double start, double jitter = 0)
{
    constexpr int buffer = 512;
    constexpr double period = double(buffer) / tones::renderer::rate;
    tones::renderer speaker;
    std::vector<std::int16_t> sound;
    std::size_t made = 0;
    for (int call = 0; call < 200; call++) {
        double now = start + call * period + jitter * double((call * 7) % 5) / 4;
        while (made < changes.size() && changes[made].at <= now)
            speaker.add(changes[made++]);
        std::int16_t out[buffer];
        speaker.render(out, buffer, now);
        sound.insert(sound.end(), out, out + buffer);
    }
    return sound;
}

using window_test::sounding;
using window_test::stretch;

TEST(WindowParts, BackspacesOnAndOffIsTheSameOneMillisecondClickWheneverItComes)
{
    std::vector<std::int16_t> first;
    for (int k = 0; k < 40; k++) {  // at 40 places between two audio calls, with and without late calls
        double at = 1.0 + k * 0.00031;
        auto sound = play({{at, timerpitch(900)}, {at, 0}}, 0.99, k % 2 ? 0.004 : 0);
        auto parts = sounding(sound);
        ASSERT_EQ(parts.size(), 1u) << k;
        EXPECT_EQ(parts[0].end - parts[0].begin, 48u) << k;  // 1 ms at 48 kHz
        std::vector<std::int16_t> click(sound.begin() + std::ptrdiff_t(parts[0].begin),
                                        sound.begin() + std::ptrdiff_t(parts[0].end));
        if (k == 0)
            first = click;
        EXPECT_EQ(click, first) << k;
    }
}

TEST(WindowParts, EveryChangeSoundsAtItsTimeEvenWhenSeveralComeBetweenTwoAudioCalls)
{
    const double f1 = timerpitch(1000), f2 = timerpitch(3000);
    struct row {
        std::vector<tones::change> changes;
        std::vector<std::size_t> lengths;  // the stretches of sound, in samples
    };
    for (const row& r : {
             row{{{1.0, f1}, {1.005, f2}, {1.010, 0}}, {480}},             // two tones in 10 ms: one stretch of both
             row{{{1.0, f1}, {1.150, 0}}, {7200}},                         // a note of the tune
             row{{{1.0, f1}, {1.002, 0}, {1.004, f2}, {1.006, 0}}, {96, 96}},
             row{{{1.0, f1}, {1.0002, 0}, {1.0005, f2}, {1.003, 0}}, {144}},  // the first held 1 ms, the second from then
         }) {
        for (double jitter : {0.0, 0.006}) {
            auto parts = sounding(play(r.changes, 0.995, jitter));
            std::vector<std::size_t> lengths;
            for (const stretch& p : parts)
                lengths.push_back(p.end - p.begin);
            EXPECT_EQ(lengths, r.lengths) << r.changes.size() << " changes, jitter " << jitter;
        }
    }
}

TEST(WindowParts, TwoTonesInOneAudioBufferKeepTheirOwnFrequencies)
{
    auto sound = play({{1.0, timerpitch(1000)}, {1.005, timerpitch(3000)}, {1.010, 0}}, 0.995);
    auto parts = sounding(sound);
    ASSERT_EQ(parts.size(), 1u);
    auto rises = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; i++)
            n += sound[i - 1] < 0 && sound[i] > 0;
        return n;
    };
    std::size_t middle = parts[0].begin + 240;
    EXPECT_EQ(rises(parts[0].begin, middle), 4);     // 5 ms of 1000 Hz: five periods, the first begins high
    EXPECT_NEAR(rises(middle, parts[0].end), 15, 1);  // 5 ms of 3000 Hz, where the first wave left off
}

// A file dropped on the window goes to the files the program opens.
TEST(WindowParts, ADroppedFileIsPostedToOpen)
{
    std::string name;
    while (opening::take(name)) {
    }
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup("/home/someone/Pictures/cat.png");
    window::state s;
    EXPECT_TRUE(window::handle(e, s));
    ASSERT_TRUE(opening::take(name));
    EXPECT_EQ(name, "/home/someone/Pictures/cat.png");
    EXPECT_FALSE(opening::take(name));
}

// The program's driver calls, each taking `step` and returning at once
// unless paused, as the window's make them (the early ones of a spell
// without the clock); what each call did: 0 no pause, else the pause's
// length in ms. Every `every` calls the program does something new by
// itself, as `doing` says.
struct calls {
    pace rule;
    pace::clock::time_point now{std::chrono::seconds(100)};
    unsigned long arrivals = 0;
    bool held = true;  // a button
    pace::doings did;
    int every = 0;     // 0: never
    void (*doing)(pace::doings&) = nullptr;

    std::vector<long> make(int count, std::chrono::microseconds step)
    {
        std::vector<long> pauses;
        for (int i = 0; i < count; i++) {
            now += step;
            if (every > 0 && i % every == 0)
                doing(did);
            if (rule.early(arrivals)) {
                pauses.push_back(0);
                continue;
            }
            auto until = rule.call(now, arrivals, held, did);
            pauses.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count());
            now = until;
            rule.returned(now);
        }
        return pauses;
    }
};

// The pause is short while a button is held, as what the program draws
// then (Spray's dots) follows the clock, and longer while none is.
TEST(WindowParts, BusyPollingPausesOnceTheSpellAfterTheLastInputIsSpent10msHeldAnd50msNot)
{
    using std::chrono::microseconds;
    constexpr int spell = pace::spell;
    for (auto [held, ms] : {std::pair{true, 10L}, std::pair{false, 50L}}) {
        calls program;
        program.held = held;
        program.make(1, microseconds(2));  // the program polling when an input comes
        program.arrivals = 1;  // an input, whether a move, a press, a release or a key
        auto pauses = program.make(spell + 3, microseconds(2));
        for (int i = 0; i < spell; i++)
            ASSERT_EQ(pauses[std::size_t(i)], 0) << "call " << i << " of the spell";
        EXPECT_EQ(std::vector<long>(pauses.begin() + spell, pauses.end()), (std::vector<long>{ms, ms, ms})) << held;

        program.arrivals++;  // the next input: a new spell at full speed
        pauses = program.make(spell, microseconds(2));
        EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 0), spell);
        EXPECT_EQ(program.make(1, microseconds(2)), std::vector<long>{ms});
    }

    calls paced;  // a loop paced by delays of 1 ms or more is not polling busily: it never pauses
    auto pauses = paced.make(3 * spell, microseconds(1000));
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 0), 3 * spell);
}

// The pauses as runs of the same length: {ms, how many in a row}.
std::vector<std::pair<long, int>> runs(const std::vector<long>& pauses)
{
    std::vector<std::pair<long, int>> r;
    for (long p : pauses) {
        if (r.empty() || r.back().first != p)
            r.push_back({p, 0});
        r.back().second++;
    }
    return r;
}

// With a button held the pauses stay short only while the program goes on
// by itself (Spray draws random numbers at each of its steps; a tool that
// draws anew hands over a changed screen); a tool held still rests as long
// as no button held, and every pause grows once all has been quiet for 2 s.
TEST(WindowParts, AHeldButtonPausesShortOnlyWhileTheProgramGoesOnAndAllPausesGrowOnceAllIsQuiet)
{
    constexpr int spell = pace::spell, more = 100;
    auto randoms = [](pace::doings& d) { d.random = d.random * 1103515245u + 12345u; };
    auto screens = [](pace::doings& d) { d.handed++; };
    const struct {
        const char* what;
        bool held;
        int every;
        void (*doing)(pace::doings&);
        std::vector<std::pair<long, int>> expected;
    } cases[] = {
        // 20 calls within 10 ms of the last new thing, 50 ms pauses to 2 s after it, then 250 ms
        {"a button held still, nothing new", true, 0, nullptr, {{0, spell}, {10, 20}, {50, 36}, {250, more - 56}}},
        {"Spray held still", true, 3, randoms, {{0, spell}, {10, more}}},
        {"a button held, the screen changing", true, 2, screens, {{0, spell}, {10, more}}},
        {"no button held, nothing new", false, 0, nullptr, {{0, spell}, {50, 40}, {250, more - 40}}},
        {"no button held, the screen changing", false, 1, screens, {{0, spell}, {50, more}}},
    };
    for (const auto& c : cases) {
        calls program;
        program.held = c.held;
        program.every = c.every;
        program.doing = c.doing;
        program.make(1, std::chrono::microseconds(2));
        program.arrivals = 1;
        EXPECT_EQ(runs(program.make(spell + more, std::chrono::microseconds(2))), c.expected) << c.what;
    }

    calls program;  // asleep, a button held: the next new thing makes the pauses short again
    program.make(spell + 100, std::chrono::microseconds(2));
    program.did.handed++;
    EXPECT_EQ(program.make(1, std::chrono::microseconds(2)), std::vector<long>{10});
}

TEST(WindowParts, APauseEndsAtTheNextInput)
{
    calls program;
    program.make(pace::spell + 1, std::chrono::microseconds(2));
    EXPECT_FALSE(program.rule.over(program.arrivals));
    EXPECT_TRUE(program.rule.over(program.arrivals + 1));
}

// Every host event the program must answer is an input that ends a pause
// at once: the pointer, the buttons, keys and text, the undo keys served by
// the session, a dropped file, a button let go when the window loses focus.
TEST(WindowParts, EveryInputTheProgramAnswersEndsAPause)
{
    auto key = [](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    };
    auto event = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    SDL_Event motion = event(SDL_MOUSEMOTION), down = event(SDL_MOUSEBUTTONDOWN), up = event(SDL_MOUSEBUTTONUP);
    down.button.button = up.button.button = SDL_BUTTON_LEFT;
    SDL_Event text = event(SDL_TEXTINPUT);
    text.text.text[0] = 'a';
    SDL_Event drop = event(SDL_DROPFILE);
    SDL_Event focus = event(SDL_WINDOWEVENT);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    const std::pair<const char*, SDL_Event> inputs[] = {
        {"move", motion},
        {"press", down},
        {"release", up},
        {"key", key(SDLK_a, KMOD_NONE)},
        {"text", text},
        {"Ctrl+Z", key(SDLK_z, KMOD_LCTRL)},
        {"Ctrl+Y", key(SDLK_y, KMOD_LCTRL)},
        {"Ctrl+Shift+Z", key(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT)},
        {"drop", drop},
        {"focus lost", focus},
    };
    std::string name;
    for (auto [what, e] : inputs) {
        if (e.type == SDL_DROPFILE)
            e.drop.file = SDL_strdup("cat.png");
        calls program;  // paused: polling busily past its spell
        program.arrivals = input::arrivals();
        program.make(pace::spell + 1, std::chrono::microseconds(2));
        ASSERT_FALSE(program.rule.over(input::arrivals())) << what;
        window::state s;
        window::handle(e, s);
        EXPECT_TRUE(program.rule.over(input::arrivals())) << what;
    }
    while (opening::take(name)) {
    }
}

// The moments the screen is handed over, which the window's frames and the
// page's pictures come from: a wish is answered at once, but while a band
// is drawn only when it stands whole, or once the wait has lasted both 30 ms
// and six driver calls, so that a program slowed down still reaches the
// band's moment.
struct handed {
    int count = 0;
    bool band = false;  // the band's pixel was in the last snapshot
};
handed taken;

void take(const handover::snapshot& s)
{
    taken.count++;
    taken.band = s.pixels[10][12] == 14;
}

TEST(WindowParts, AWishWaitsForTheBandToStandWholeForThirtyMillisecondsAndSixDriverCalls)
{
    handover::deliver(take);
    handover::graphics(true);
    setcolor(14);
    setwritemode(0);
    putpixel(300, 300, 1);
    handover::wish();
    handover::poll();
    EXPECT_EQ(taken.count, 1) << "without a band, a wish is answered at the next driver call";

    setwritemode(1);
    handover::wish();
    handover::poll();
    EXPECT_EQ(taken.count, 1) << "a driver call during a drag holds no band";
    line(10, 10, 20, 10);
    EXPECT_EQ(taken.count, 1);
    line(10, 10, 20, 10);  // the second drawing begins: the band stands whole until it is drawn
    EXPECT_EQ(taken.count, 2);
    EXPECT_TRUE(taken.band);
    handover::poll();
    EXPECT_EQ(taken.count, 2) << "the wish was answered";

    handover::wish();
    handover::poll();
    std::this_thread::sleep_for(handover::patience + std::chrono::milliseconds(10));  // a program slowed down
    for (int call = 2; call < handover::patientcalls; call++) {
        handover::poll();
        EXPECT_EQ(taken.count, 2) << "driver call " << call << " since the wish";
    }
    handover::poll();
    EXPECT_EQ(taken.count, 3) << "the band never stood whole: the screen as it is";
    EXPECT_FALSE(taken.band);
    setwritemode(0);
}

// Only the rows a buffer lacks are copied into it, however many snapshots
// come between two takes: each frame taken is the newest snapshot whole,
// with the rows changed since the frame taken before.
TEST(WindowParts, AFrameTakenIsTheNewestSnapshotWithTheRowsChangedSinceTheLastTake)
{
    handover::snapshot s;
    s.graphics = true;
    handover::rows expected;
    int drawn = 0;
    for (int handed : {1, 3, 0, 2, 1, 5, 4}) {
        for (int i = 0; i < handed; i++, drawn++) {
            const int row = drawn * 37 % vga::height;
            std::memset(s.pixels[row], drawn % 15 + 1, vga::width);
            s.changed.reset();
            s.changed.set(std::size_t(row));
            expected.set(std::size_t(row));
            frames::hand(s);
        }
        handover::rows changed;
        const handover::snapshot* f = frames::take(changed);
        if (handed == 0) {
            EXPECT_EQ(f, nullptr);
            continue;
        }
        ASSERT_NE(f, nullptr) << "after " << drawn << " snapshots";
        EXPECT_EQ(std::memcmp(f->pixels, s.pixels, sizeof s.pixels), 0) << "after " << drawn << " snapshots";
        EXPECT_EQ(changed, expected) << "after " << drawn << " snapshots";
        expected.reset();
    }
}

// The question names the picture kept and its folder, the home folder as ~,
// and the time it was kept, with the day when it was not today; one whose
// picture cannot be read says when alone.
TEST(WindowParts, TheQuestionNamesThePictureItsFolderAndWhen)
{
    std::tm evening{};
    evening.tm_year = 126, evening.tm_mon = 11, evening.tm_mday = 26, evening.tm_hour = 21, evening.tm_min = 50;
    evening.tm_isdst = -1;
    const std::time_t kept = std::mktime(&evening), later = kept + 3600, days = kept + 3 * 86400;
    const session::kept house{.when = kept, .name = "house.dat", .folder = "/home/ann/Pictures/Tavrin"};
    const std::string today = question::text(house, later, "/home/ann");
    EXPECT_TRUE(today.starts_with("house.dat in ~/Pictures/Tavrin, not saved since 21:50.\n")) << today;
    EXPECT_NE(today.find("File > Save then saves it as house.dat"), std::string::npos) << today;
    EXPECT_NE(question::text(house, days, "/home/ann").find("not saved since 21:50 on 26 December 2026."),
              std::string::npos);
    const session::kept below{.when = kept, .name = "../x.png", .folder = "/srv/work/in"};
    EXPECT_TRUE(question::text(below, later, "/home/ann").starts_with("x.png in /srv/work, not saved")) << question::text(below, later, "");
    session::kept nameless;
    nameless.when = kept;
    const std::string unknown = question::text(nameless, later, "/home/ann");
    EXPECT_TRUE(unknown.starts_with("When Tavrin ended at 21:50, the picture on its canvas had not been saved")) << unknown;
}

}  // namespace
