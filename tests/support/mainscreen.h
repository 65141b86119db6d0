// A fixture for tests that start from the finished main screen, in a
// scratch directory of their own.
#pragma once

#include <gtest/gtest.h>

#include "editor/mainscreen.h"
#include "tests/support/support.h"

namespace testing_support {

class onmainscreen : public ::testing::Test {
protected:
    tempdir dir;
    void SetUp() override
    {
        resetprogram();
        tavrin::start();
    }
};

}  // namespace testing_support
