// What the fault tests share: the program with its main screen drawn,
// running in a directory "work" of a scratch directory (the shots of the
// scripts go one level up, where they can be written whatever happens to
// "work"), a picture on the canvas that shows a misplaced pixel, and the
// rectangles and frame pixels by which a shot shows a pop-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/support.h"

namespace faults_test {

using bytes = std::vector<std::uint8_t>;

struct rect {
    int x1, y1, x2, y2;
};

class withscreen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    testing_support::tempdir dir;
};

rect messagebox(const char* text);  // what the message box covers for this text

// The shot ../NAME, taken while a pop-up covering area was open: it must
// show the pop-up's frame colour at (x, y) and the screen before it
// everywhere outside area.
void expectpopup(const std::string& name, const bytes& before, rect area, int x, int y, int colour);

// Script lines: a click of the left button at a point, and the press on
// the OK button of a message box.
std::string click(int x, int y);
std::string pressok();

}  // namespace faults_test
