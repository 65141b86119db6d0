// The fault tests' fixture and their checks on shots.
#include "tests/faults/faults.h"

#include <filesystem>

#include "core/state.h"
#include "editor/mainscreen.h"
#include "tests/support/filefaults.h"
#include "machine/graphics.h"
#include "frontends/replay/replay.h"

namespace faults_test {

// Gives each test a drawn screen and checks shots against it. SetUp clears leftover faults and
// resets the program before starting it, then fills the canvas with a pattern. A test keeps the
// screen from before its script and hands it to expectpopup with the area that may differ.
void withscreen::SetUp()
{
    std::filesystem::create_directory("work");
    std::filesystem::current_path("work");
    testing_support::resetprogram();
    filefaults::clear();
    replay::begin("");
    tavrin::start();
    // The mask keeps colours within 0 to 15: (100, 50) gives 700 + 150 + 20 * 16 = 1170, so 2.
    for (int x = 100; x <= 635; x++)
        for (int y = 50; y <= 450; y++)
            putpixel(x, y, (x * 7 + y * 3 + (x / 5) * (y / 3)) & 15);
}

void withscreen::TearDown()
{
    filefaults::clear();
}

rect messagebox(const char* text)
{
    // textwidth() measures in the current style, so this must come first.
    settextstyle(2, 0, 4);
    return {150, 100, 170 + textwidth(text), 160};
}

void expectpopup(const std::string& name, const bytes& before, rect area, int x, int y, int colour)
{
    bytes shot;
    int width = 0, height = 0;
    ASSERT_TRUE(testing_support::readpng("../" + name, shot, width, height)) << name;
    ASSERT_EQ(shot.size(), before.size());
    EXPECT_EQ(shot[std::size_t(y) * vga::width + x], colour) << name << ": no pop-up on it";
    for (int py = 0; py < vga::height; py++)
        for (int px = 0; px < vga::width; px++) {
            bool inside = px >= area.x1 && px <= area.x2 && py >= area.y1 && py <= area.y2;
            std::size_t i = std::size_t(py) * vga::width + px;
            if (!inside && shot[i] != before[i]) {
                ADD_FAILURE() << name << ": changed outside the pop-up at " << px << ", " << py;
                // One misplaced pop-up is reported once, not for every pixel.
                return;
            }
        }
}

std::string click(int x, int y)
{
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\ndown\nwait 30\nup\nwait 200\n";
}

std::string pressok()
{
    // This point lies inside messagebox()'s rectangle for any text width.
    return click(170, 150);
}

}  // namespace faults_test
