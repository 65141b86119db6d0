// Recorded sessions through tavrin-replay: a run recorded with --record and
// played in an empty folder writes the same files and shots; a recording
// cut anywhere plays to its last whole line; a recording's mistake or a
// recording that parts from the program is told; the time-lapse ends on the
// canvas the session left and lasts at most a minute.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "aids/picture.h"
#include "aids/pngfile.h"
#include "machine/palette.h"
#include "tests/support/support.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Spray held for a second, a Box, Text typed, Save As, Open of a picture
// that was there before the run, an undo, Select, Copy and Paste, a shot,
// and the close box.
const std::string session =
    "wait 2500\n"
    "move 50 405\ndown\nwait 30\nup\nwait 200\n"                                        // red
    "move 25 117\ndown\nwait 30\nup\nwait 200\nmove 300 200\ndown\nmove 320 210 1000\nup\nwait 200\n"  // Spray
    "move 25 97\ndown\nwait 30\nup\nwait 200\nmove 150 300\ndown\nmove 250 400 200\nup\nwait 200\n"   // Box
    "move 72 97\ndown\nwait 30\nup\nwait 200\nmove 400 100\ndown\nwait 30\nup\nwait 300\n"            // Text
    "type Hello #1\nkey enter\nwait 300\n"
    "move 20 27\ndown\nwait 30\nup\nwait 200\nmove 30 97\ndown\nwait 30\nup\nwait 300\n"              // Save As
    "type pic.dat\nkey enter\nwait 300\nshot saved.png\n"
    "move 20 27\ndown\nwait 30\nup\nwait 200\nmove 30 65\ndown\nwait 30\nup\nwait 300\n"              // Open
    "type given.dat\nkey enter\nwait 300\nundo\nwait 100\n"
    "move 72 157\ndown\nwait 30\nup\nwait 200\nmove 120 60\ndown\nmove 200 120 100\nup\nwait 300\n"   // Select
    "move 72 137\ndown\nwait 30\nup\nwait 300\nmove 25 157\ndown\nwait 30\nup\nwait 300\n"            // Copy, Paste
    "shot final.png\nmove 631 7\ndown\nwait 30\nup\nwait 100\n";                                    // the close box

// A 10 × 10 picture in the program's own format: blue with a yellow corner.
std::string givenpicture()
{
    std::string p = "9\r\n9\r\n";
    for (int i = 0; i < 100; i++)
        p += char(28 + (i < 3 ? 14 : 1));
    return p;
}

// tavrin-replay in dir; its exit code, what it said on stderr in err.
int replay(const std::string& dir, const std::string& args, std::string& err)
{
    const std::string errfile = fs::path(dir).parent_path() / (fs::path(dir).filename().string() + ".err");
    const std::string command = "cd '" + dir + "' && timeout 120 " + bindir() + "/tavrin-replay " + args + " 2> '" + errfile + "'";
    const int status = std::system(command.c_str());
    const auto said = readfile(errfile);
    err.assign(said.begin(), said.end());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A recording played to its end ends the run with 0, or with the program's
// own 1 when it holds the press on the close box.
bool ended(int code)
{
    return code == 0 || code == 1;
}

std::map<std::string, std::vector<std::uint8_t>> files(const std::string& dir)
{
    std::map<std::string, std::vector<std::uint8_t>> all;
    for (const auto& entry : fs::directory_iterator(dir))
        all[entry.path().filename().string()] = readfile(entry.path().string());
    return all;
}

std::string unzipped(const std::string& file)
{
    gzFile in = gzopen(file.c_str(), "rb");
    std::string text;
    char chunk[1 << 16];
    for (int n; (n = gzread(in, chunk, sizeof chunk)) > 0;)
        text.append(chunk, std::size_t(n));
    gzclose(in);
    return text;
}

// The session run from its script in a folder of its own, recorded.
class Recording : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(here.path() + "/run");
        writefile(here.path() + "/run/session.script", session);
        writefile(here.path() + "/run/given.dat", givenpicture());
        std::string err;
        ASSERT_EQ(replay(here.path() + "/run", "session.script --record ../session.rec", err), 1) << err;
        EXPECT_EQ(err, "");
        written = files(here.path() + "/run");
        written.erase("session.script");
        written.erase("given.dat");
    }

    // A fresh empty folder under here.
    std::string folder(const std::string& name)
    {
        std::string dir = here.path() + "/" + name;
        fs::remove_all(dir);
        fs::create_directory(dir);
        return dir;
    }

    tempdir here;
    std::map<std::string, std::vector<std::uint8_t>> written;  // by the run, but the files it was given
};

TEST_F(Recording, ReplaysInAnEmptyFolderToTheSameFilesAndShots)
{
    ASSERT_TRUE(written.count("pic.dat") && written.count("ccp.dat") && written.count("final.png"));
    const std::string text = unzipped(here.path() + "/session.rec");
    EXPECT_NE(text.find("\nundo\n"), std::string::npos);
    EXPECT_NE(text.find("\nclock "), std::string::npos);            // the Spray's seed
    EXPECT_NE(text.find(" given.dat\n"), std::string::npos);        // carried
    EXPECT_EQ(text.find("read - given.dat"), std::string::npos);
    EXPECT_NE(text.find("read - ccp.dat"), std::string::npos);      // the session's own, not carried

    const std::string dir = folder("replayed");
    std::string err;
    EXPECT_EQ(replay(dir, "../session.rec --record ../again.rec", err), 1) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(files(dir), written);
    // Played while recording, a recording is recorded again as it was.
    EXPECT_EQ(unzipped(here.path() + "/again.rec"), text);
}

TEST_F(Recording, ACutRecordingPlaysToItsLastWholeLine)
{
    const auto packed = readfile(here.path() + "/session.rec");
    const std::string text = unzipped(here.path() + "/session.rec");
    std::mt19937 random(31);
    for (int round = 0; round < 12; round++) {
        SCOPED_TRACE(round);
        // Cut within the compressed stream.
        const std::size_t cut = std::uniform_int_distribution<std::size_t>(1, packed.size() - 1)(random);
        writefile(here.path() + "/cut.rec", std::vector<std::uint8_t>(packed.begin(), packed.begin() + long(cut)));
        std::string err;
        EXPECT_TRUE(ended(replay(folder("cut"), "../cut.rec", err))) << "cut at byte " << cut;
        EXPECT_EQ(err, "");
        // Cut within a line of the text: as if cut after the line before it.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(40, text.size() - 1)(random);
        const std::size_t whole = text.rfind('\n', at - 1) + 1;
        writefile(here.path() + "/cut.rec", text.substr(0, at));
        writefile(here.path() + "/whole.rec", text.substr(0, whole));
        EXPECT_TRUE(ended(replay(folder("cut"), "../cut.rec", err))) << "cut at " << at << ": " << err;
        EXPECT_EQ(err, "");
        EXPECT_TRUE(ended(replay(folder("whole"), "../whole.rec", err))) << err;
        EXPECT_EQ(files(here.path() + "/cut"), files(here.path() + "/whole")) << "cut at " << at;
    }
}

TEST_F(Recording, AMistakeOrARecordingThatPartsFromTheProgramIsTold)
{
    std::string text = unzipped(here.path() + "/session.rec");
    struct edit {
        std::string from, to, said;
    };
    const std::size_t line = std::size_t(std::count(text.begin(), text.begin() + long(text.find("\ntype H")), '\n')) + 2;
    const edit edits[] = {
        {"\ntype H\n", "\ntype H\npolls many\n", "line " + std::to_string(line + 1) + ": 'polls many' is not a polls line"},
        {"\nkey enter\n", "\n", "parts from the program, which reads a key where it holds"},
        {"recording 1\n", "recording 2\n", "line 2: a recording of version 2"},
    };
    for (const edit& e : edits) {
        std::string changed = text;
        changed.replace(changed.find(e.from), e.from.size(), e.to);
        writefile(here.path() + "/changed.rec", changed);
        std::string err;
        EXPECT_EQ(replay(folder("changed"), "../changed.rec", err), 2) << e.to;
        EXPECT_NE(err.find(e.said), std::string::npos) << err;
    }
}

// The film as a viewer shows it: each frame laid over the last.
struct film {
    std::vector<std::vector<std::uint8_t>> frames;  // the whole picture after each frame
    int width = 0, height = 0, delays = 0, lastdelay = 0;
    bool sixteen = false;  // the colour table is the 16 colours in order
};

film decode(const std::string& file)
{
    film f;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK)
        return f;
    f.width = gif->SWidth;
    f.height = gif->SHeight;
    const ColorMapObject* map = gif->SColorMap;
    f.sixteen = map && map->ColorCount == 16;
    for (int c = 0; f.sixteen && c < 16; c++)
        f.sixteen = map->Colors[c].Red == vga::palette[c].r && map->Colors[c].Green == vga::palette[c].g &&
                    map->Colors[c].Blue == vga::palette[c].b;
    std::vector<std::uint8_t> picture(std::size_t(f.width * f.height), 0);
    for (int i = 0; i < gif->ImageCount; i++) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; y++)
            for (int x = 0; x < d.Width; x++)
                picture[std::size_t((d.Top + y) * f.width + d.Left + x)] = image.RasterBits[y * d.Width + x];
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        f.delays += control.DelayTime;
        f.lastdelay = control.DelayTime;
        f.frames.push_back(picture);
    }
    DGifCloseFile(gif, &error);
    return f;
}

std::vector<std::uint8_t> canvasof(const std::string& shot)
{
    std::vector<std::uint8_t> pixels, canvas;
    int w = 0, h = 0;
    if (!readpng(shot, pixels, w, h))
        return canvas;
    for (int y = 50; y <= 450; y++)
        canvas.insert(canvas.end(), pixels.begin() + y * w + 100, pixels.begin() + y * w + 636);
    return canvas;
}

TEST_F(Recording, TheTimeLapseEndsOnTheCanvasTheSessionLeft)
{
    const std::string dir = folder("filmed");
    std::string err;
    ASSERT_EQ(replay(dir, "../session.rec --timelapse ../film.gif", err), 1) << err;
    const film f = decode(here.path() + "/film.gif");
    ASSERT_FALSE(f.frames.empty());
    EXPECT_EQ(f.width, 536);
    EXPECT_EQ(f.height, 401);
    EXPECT_TRUE(f.sixteen);
    EXPECT_EQ(f.frames.back(), canvasof(dir + "/final.png"));
    EXPECT_EQ(f.frames.front(), std::vector<std::uint8_t>(536 * 401, 15));  // the white canvas at start
    // Spray, Box, Text, Open, its undo and the Paste: each a frame.
    EXPECT_GE(f.frames.size(), 5u);
    EXPECT_LE(f.delays, 6000);
    EXPECT_EQ(f.lastdelay, 200);
    EXPECT_EQ(f.delays, int(f.frames.size() - 1) * 10 + 200);
}

// A picture another program put on the desktop clipboard, pasted: carried
// as the clipboard file the program read, so that the recording pastes it
// again where no such picture is.
TEST(RecordingClipboard, APictureFromTheDesktopIsCarried)
{
    tempdir here;
    fs::create_directory("run");
    picture p{.width = 30, .height = 20, .pixels = std::vector<std::uint8_t>(600, 13)};
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(pngfile::encode(p, png));
    writefile("run/desk.png", png);
    writefile("run/paste.script", "wait 2500\nclipboard-in desk.png\nmove 25 157\ndown\nwait 30\nup\nwait 300\nshot pasted.png\n");
    std::string err;
    ASSERT_EQ(replay(here.path() + "/run", "paste.script --record ../paste.rec", err), 0) << err;
    fs::create_directory("played");
    ASSERT_EQ(replay(here.path() + "/played", "../paste.rec", err), 0) << err;
    EXPECT_EQ(readfile("played/pasted.png"), readfile("run/pasted.png"));
    EXPECT_EQ(canvasof("played/pasted.png")[537], 13) << "the desktop's picture at the selection's corner, (101, 51)";
}

// A picture restored from an earlier run's recovery picture: recorded as the
// canvas restored and the name it opens under, so that the recording played
// where neither the recovery picture nor the run's folder is restores it
// and File > Save writes the same picture under the same name.
TEST(RecordingRestore, ARestoredPicturePlaysUnderItsOwnName)
{
    tempdir here;
    fs::create_directories("run/state");
    const std::string draw = "move 72 57\ndown\nwait 30\nup\nwait 200\n";
    const std::string saveas = "move 20 27\ndown\nwait 30\nup\nwait 200\nmove 30 97\ndown\nwait 30\nup\nwait 300\n"
                               "type house.dat\nkey enter\nwait 300\n";
    const std::string save = "move 20 27\ndown\nwait 30\nup\nwait 200\nmove 20 80\ndown\nwait 30\nup\nwait 300\n";
    writefile("run/ended.script", "wait 2500\n" + draw + "move 200 200\ndown\nmove 300 250 100\nup\nwait 200\n" + saveas +
                                      "move 200 300\ndown\nmove 400 320 100\nup\nwait 200\nmove 631 7\ndown\nwait 30\nup\nwait 100\n");
    std::string err;
    ASSERT_EQ(replay(here.path() + "/run", "ended.script --state-dir state", err), 1) << err;
    writefile("run/restored.script", "wait 2500\n" + save + "shot saved.png\n");
    ASSERT_EQ(replay(here.path() + "/run", "restored.script --state-dir state --restore --record ../restored.rec", err), 0) << err;
    const std::string text = unzipped(here.path() + "/restored.rec");
    EXPECT_NE(text.find("\nrestore "), std::string::npos);
    EXPECT_NE(text.find("\nposted house.dat\n"), std::string::npos);
    const auto saved = readfile("run/house.dat");
    EXPECT_EQ(canvasof("run/saved.png")[std::size_t(310 - 50) * 536 + 300 - 100], 0) << "the later stroke is in the picture";
    fs::create_directory("played");
    ASSERT_EQ(replay(here.path() + "/played", "../restored.rec", err), 0) << err;
    EXPECT_EQ(readfile("played/house.dat"), saved);
    EXPECT_EQ(readfile("played/saved.png"), readfile("run/saved.png"));
    EXPECT_FALSE(fs::exists("played/tempo.dat"));
}

TEST(TimeLapse, ALongSessionIsMergedToAMinute)
{
    tempdir here;
    std::string script = "wait 2500\nmove 72 57\ndown\nwait 30\nup\nwait 100\n";  // Draw
    for (int dot = 0; dot < 700; dot++)
        script += "move " + std::to_string(110 + dot % 500) + " " + std::to_string(60 + dot / 500 * 10) +
                  "\ndown\nwait 20\nup\nwait 20\n";
    script += "wait 100\nshot final.png\n";
    ASSERT_EQ(runreplay(script, "--timelapse film.gif"), 0);
    const film f = decode("film.gif");
    EXPECT_EQ(f.frames.size(), 581u);
    EXPECT_EQ(f.delays, 6000);
    EXPECT_EQ(f.frames.back(), canvasof("final.png"));
}

}  // namespace
