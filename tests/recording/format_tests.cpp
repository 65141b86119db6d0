// A recording's lines for names: whatever bytes a name holds (a file
// dropped on the window may hold a line end), its line holds it on one line
// and reads back as it was; a broken escape is a mistake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/recordingformat.h"

namespace {

using recordingformat::line;

TEST(RecordingFormat, NamesComeBackByteForByteOnOneLine)
{
    const std::vector<std::string> names = {"house.dat",    "a b#c.png",       "back\\slash", "two\nlines\r",
                                            {"nul\0x", 5}, "\\x41 is not A", "caf\xC3\xA9"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (const std::string command : {"read 3 ", "read - ", "posted "}) {
            const std::string text = command + recordingformat::named(name);
            EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
            line l;
            std::string problem;
            ASSERT_TRUE(recordingformat::parse(text, l, problem)) << problem;
            EXPECT_EQ(l.text, name);
        }
    }
    for (const char* broken : {"posted a\\", "posted \\x4", "read 1 \\q", "posted \\xZZ"}) {
        line l;
        std::string problem;
        EXPECT_FALSE(recordingformat::parse(broken, l, problem)) << broken;
    }
}

}  // namespace
