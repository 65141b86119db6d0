// The aids' pixel-dump codec: the program's format written exactly, read
// strictly, in memory and through its thin file versions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "aids/dumpcodec.h"
#include "machine/regularfile.h"
#include "tests/support/support.h"

namespace {

using bytes = std::vector<std::uint8_t>;
using dumpcodec::fault;

// Passes the text with its own length, so a NUL in it would not end the dump early. The default
// bounds are the canvas, 536 columns by 401 rows.
dumpcodec::reading decode(const std::string& text, picture& p, dumpcodec::bounds b = {536, 401})
{
    return dumpcodec::decode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), b, p);
}

// The rectangle whose left column holds white, black and red from top to
// bottom and whose right column is blue throughout.
const picture twobythree{.width = 2, .height = 3, .pixels = {15, 1, 0, 1, 4, 1}};
// The header holds width and height less one, and each pixel is its colour plus 28: the left
// column 15, 0, 4 gives 2B, 1C, 20, and the right column of 1s gives 1D three times. The picture's
// own pixels lie row by row, so a codec that forgot to turn them would fail here.
const std::string twobythreedump = "1\r\n2\r\n\x2B\x1C\x20\x1D\x1D\x1D";

TEST(DumpCodec, WritesThePicturesColumnByColumnUnderItsSize)
{
    const bytes dump = dumpcodec::encode(twobythree);
    EXPECT_EQ(std::string(dump.begin(), dump.end()), twobythreedump);
    picture back;
    const dumpcodec::reading r = decode(twobythreedump, back);
    EXPECT_EQ(r.what, fault::none);
    EXPECT_EQ(back.pixels, twobythree.pixels);
    EXPECT_EQ(r.end, twobythreedump.size());
    EXPECT_FALSE(r.more);
}

TEST(DumpCodec, ReadsStrictly)
{
    struct row {
        const char* name;
        std::string text;
        fault what;
    };
    // The digit limit counts leading zeros, not the value. A minus still makes a header, but -1
    // means a width of 0. The header 536 means 537 columns, one over the bounds, and all 537
    // pixels follow so that only the size can be at fault.
    const row rows[] = {
        {"bare line feeds", "1\n2\n\x2B\x1C\x20\x1D\x1D\x1D", fault::none},
        {"twelve digits", "000000000001\r\n000000000002\r\n\x2B\x1C\x20\x1D\x1D\x1D", fault::none},
        {"thirteen digits", "0000000000001\r\n2\r\n\x2B\x1C\x20\x1D\x1D\x1D", fault::noheader},
        {"white space before", " 1\r\n2\r\n\x2B\x1C\x20\x1D\x1D\x1D", fault::noheader},
        {"a plus", "+1\r\n2\r\n\x2B\x1C\x20\x1D\x1D\x1D", fault::noheader},
        {"no line end", "1 2\r\n\x2B\x1C\x20\x1D\x1D\x1D", fault::noheader},
        {"empty", "", fault::noheader},
        {"negative", "-1\r\n2\r\n", fault::badsize},
        {"wider than the bounds", "536\r\n0\r\n" + std::string(537, '\x1C'), fault::badsize},
        {"cut short", "1\r\n2\r\n\x2B\x1C\x20", fault::cutshort},
        {"a byte that is no colour", "1\r\n2\r\n\x2B\x1C\x20\x1D\x2C\x1D", fault::notacolour},
    };
    for (const row& r : rows) {
        picture p;
        EXPECT_EQ(decode(r.text, p).what, r.what) << r.name;
    }
    picture p;
    dumpcodec::reading r = decode("1\r\n2\r\n\x2B\x1C\x20", p);
    EXPECT_EQ(r.pixels, 3u);
    // 2C is 44, less 28 is 16, one past the last colour. It is pixel 4 counting from 0, and with
    // three rows to a column that is column 1, row 1.
    r = decode("1\r\n2\r\n\x2B\x1C\x20\x1D\x2C\x1D", p);
    EXPECT_EQ(r.column, 1);
    EXPECT_EQ(r.row, 1);
}

TEST(DumpCodec, SaysWhatFollowsThePixels)
{
    picture p;
    // Bytes after the last pixel are reported, not refused: end stays at the picture's length.
    const dumpcodec::reading r = decode(twobythreedump + "after", p);
    EXPECT_EQ(r.what, fault::none);
    EXPECT_EQ(r.end, twobythreedump.size());
    EXPECT_TRUE(r.more);
}

TEST(DumpCodec, FilesAreReadAsInMemoryAndOnlyRegularOnes)
{
    testing_support::tempdir here;
    ASSERT_EQ(dumpcodec::write("small.dat", twobythree), 0);
    EXPECT_EQ(testing_support::readfile("small.dat"), testing_support::bytes(twobythreedump));
    picture p;
    dumpcodec::reading r = dumpcodec::read("small.dat", {536, 401}, p);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.what, fault::none);
    EXPECT_EQ(p.pixels, twobythree.pixels);
    EXPECT_EQ(dumpcodec::read("missing.dat", {536, 401}, p).error, ENOENT);
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo("pipe.dat", 0600), 0);
    EXPECT_EQ(dumpcodec::read("pipe.dat", {536, 401}, p).error, notregular);
}

}  // namespace
