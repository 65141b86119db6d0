// The tone player against the runner's speaker log: notes of code × 10 Hz,
// 150 ms each and back to back, white space skipped, "/" the last note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/replay/replay.h"
#include "player/player.h"
#include "tests/support/support.h"

namespace {

struct tone {
    double ms;
    unsigned hz;
    bool operator==(const tone&) const = default;
};

std::ostream& operator<<(std::ostream& out, const tone& t)
{
    return out << t.hz << " Hz at " << t.ms << " ms";
}

// What the speaker did: the changes of its state, from silence.
std::vector<tone> heard()
{
    std::vector<tone> changes;
    unsigned now = 0;
    for (const replay::tonechange& t : replay::tones())
        if (t.hz != now) {
            changes.push_back({t.ms, t.hz});
            now = t.hz;
        }
    return changes;
}

// Each frequency sounded for 150 ms from the start, one after the other.
std::vector<tone> notes(std::vector<unsigned> hz)
{
    std::vector<tone> changes;
    double ms = 0;
    for (unsigned f : hz) {
        if (f > 18) {
            changes.push_back({ms, f});
            changes.push_back({ms + 150, 0});
        }
        ms += 150;
    }
    return changes;
}

class Player : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetprogram();
        replay::begin("");
    }
    testing_support::tempdir dir;
};

TEST_F(Player, PlaysEachCharacterUpToTheSlash)
{
    struct {
        const char* what;
        std::string file;
        std::vector<unsigned> hz;
    } cases[] = {
        {"dde/", "dde/", {1000, 1000, 1010, 470}},
        {"white space skipped", "a b\r\nc/", {970, 980, 990, 470}},
        {"only the slash", "/", {470}},
        {"codes 0 and 1 are silent", std::string("\0\1/", 3), {0, 10, 470}},
        {"high codes count as negative", "\xC8/", {64976, 470}},
        {"nothing after the slash", "d/e\nf", {1000, 470}},
        {"no slash: ends at the end", "de\n", {1000, 1010}},
        {"byte 26 ends the file", "d\x1a" "e/", {1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::writefile("tune.snd", c.file);
        replay::begin("");
        tavrin::music("tune.snd");
        EXPECT_EQ(heard(), notes(c.hz));
        EXPECT_DOUBLE_EQ(replay::now(), 150.0 * c.hz.size());
    }
}

TEST_F(Player, MissingFileIsSilentAndTakesNoTime)
{
    tavrin::music("missing.snd");
    EXPECT_TRUE(replay::tones().empty());
    EXPECT_EQ(replay::now(), 0);
}

// A minute of music at most: 400 notes play, one more and the file is no
// tune. White space and what follows the "/" do not count.
TEST_F(Player, AFileOfMoreThan400NotesIsRefusedInSilence)
{
    struct {
        const char* what;
        std::string file;
        std::size_t notes;
    } cases[] = {
        {"399 and the slash", std::string(399, 'd') + "/", 400},
        {"400 without a slash", std::string(400, 'd'), 400},
        {"white space between", std::string(399, 'd') + std::string(1000, ' ') + "/", 400},
        {"a long tail after the slash", std::string(399, 'd') + "/" + std::string(5000, 'e'), 400},
        {"401 with the slash", std::string(400, 'd') + "/", 0},
        {"401 without a slash", std::string(401, 'd'), 0},
        {"a nine-hour picture", "535\r\n400\r\n" + std::string(214936, '\x2B'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::writefile("tune.snd", c.file);
        replay::begin("");
        tavrin::music("tune.snd");
        EXPECT_EQ(replay::now(), 150.0 * double(c.notes));
        EXPECT_EQ(heard().empty(), c.notes == 0);
    }
}

// The start-up tune comes with the program's data; one in the current
// directory is played in its place.
TEST_F(Player, StartupTuneIsAShortJingleEndingInTheSlash)
{
    tavrin::music("tavrin3.snd");
    std::vector<tone> played = heard();
    ASSERT_FALSE(played.empty());
    EXPECT_LE(played.size(), 2u * 20);
    EXPECT_EQ(played[played.size() - 2].hz, 470u);
    for (const tone& t : played)
        if (t.hz != 0) {
            EXPECT_GE(t.hz, 330u);
            EXPECT_LE(t.hz, 1260u);
        }
    EXPECT_LE(replay::now(), 3000);

    testing_support::writefile("tavrin3.snd", "d/");
    replay::begin("");
    tavrin::music("tavrin3.snd");
    EXPECT_EQ(heard(), notes({1000, 470}));
}

}  // namespace
