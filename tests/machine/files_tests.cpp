// The file layer: DOS text streams (CR LF out; CR dropped and Ctrl-Z the
// end in), byte files, integer input, what it tells its watcher, fault
// injection and the data lookup.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine/assets.h"
#include "aids/filenotes.h"
#include "machine/dosfile.h"
#include "machine/filehooks.h"
#include "tests/support/filefaults.h"
#include "tests/support/support.h"

namespace {

using testing_support::bytes;
using testing_support::readfile;
using testing_support::tempdir;
using testing_support::writefile;

// Everything get() returns until the end, and once more after it.
std::vector<int> drain(const std::string& name, dosfile::kind how)
{
    // The trailing get() puts a second end result into the list, so an expected list closes with
    // -1 and also proves that reading past the end stays at the end.
    dosfile f;
    EXPECT_TRUE(f.open(name.c_str(), how));
    std::vector<int> out;
    for (int c; (c = f.get()) >= 0;)
        out.push_back(c);
    EXPECT_TRUE(f.ended());
    out.push_back(f.get());
    EXPECT_TRUE(f.close());
    return out;
}

class Files : public testing::Test {
protected:
    tempdir here;
    // Runs even when an ASSERT leaves a test early, so a fault that was planned but not yet used
    // cannot fail a file operation in the next test.
    void TearDown() override { filefaults::clear(); }
};

TEST_F(Files, TextOutputWritesLineEndsAsCrLf)
{
    dosfile f;
    ASSERT_TRUE(f.open("t.dat", dosfile::writetext));
    // newline() and put('\n') must give the same two bytes in a text stream, and putnumber adds no
    // blanks of its own: the one space in the expected text comes from put(32).
    f.putnumber(535);
    f.newline();
    f.putnumber(-400);
    f.put('\n');
    f.put(32);
    f.putnumber(0);
    // The lowest 32-bit value is written as a subtraction because 2147483648 alone does not fit a
    // 32-bit long. Its digits must come out right although its negation does not fit 32 bits
    // either.
    f.putnumber(-2147483647L - 1);
    ASSERT_TRUE(f.close());
    EXPECT_EQ(readfile("t.dat"), bytes("535\r\n-400\r\n 0-2147483648"));
}

TEST_F(Files, ByteOutputIsUntranslated)
{
    dosfile f;
    ASSERT_TRUE(f.open("b.dat", dosfile::writebytes));
    f.put('\n');
    // The length is passed explicitly, and CR, LF and byte 26 all go out as given. In a byte file
    // newline() too adds a bare LF, so the two LF calls around this write store one byte each.
    f.write("\r\n\x1a", 3);
    f.newline();
    ASSERT_TRUE(f.close());
    EXPECT_EQ(readfile("b.dat"), bytes("\n\r\n\x1a\n"));
}

TEST_F(Files, TextInputDropsCrAndEndsAtCtrlZForGood)
{
    // The literal is split after \x1a because C is a hex digit and would be taken into the escape.
    // As text, the three CRs vanish and byte 26 ends the stream, with C never reached even by the
    // second get(); as bytes, all ten come through.
    writefile("in.dat", bytes("A\r\rB\r\n \x1a" "C\n"));
    EXPECT_EQ(drain("in.dat", dosfile::readtext), (std::vector<int>{'A', 'B', '\n', ' ', -1}));
    EXPECT_EQ(drain("in.dat", dosfile::readbytes),
              (std::vector<int>{'A', 13, 13, 'B', 13, 10, ' ', 26, 'C', 10, -1}));
}

TEST_F(Files, GetskipSkipsWhiteSpaceOnly)
{
    writefile("in.dat", bytes(" \t\r\n\v\fx y"));
    dosfile f;
    ASSERT_TRUE(f.open("in.dat", dosfile::readtext));
    // getskip() consumes the byte it returns, so the plain get() after it gives the space that
    // follows x. When only white space or nothing is left, getskip() answers -1 like get().
    EXPECT_EQ(f.getskip(), 'x');
    EXPECT_EQ(f.get(), ' ');
    EXPECT_EQ(f.getskip(), 'y');
    EXPECT_EQ(f.getskip(), -1);
}

TEST_F(Files, GetnumberStopsBeforeTheFirstNonDigit)
{
    // Values must fit 16 signed bits: 32767 and -32768 pass, one step beyond fails. A number out
    // of range is still read to its last digit, so -1 follows, while "abc" fails with its 'a'
    // unread. A sign is consumed even when no digit follows it, which leaves the space of "- 5"
    // next.
    struct {
        const char* text;
        bool ok;
        int value;
        int next;  // the byte that get() gives afterwards
    } cases[] = {
        {"535\r\n\x20", true, 535, '\n'}, {"  -12x", true, -12, 'x'}, {"+7 ", true, 7, ' '},
        {"\t\v\f 9", true, 9, -1},        {"32767", true, 32767, -1}, {"-32768,", true, -32768, ','},
        {"007", true, 7, -1},             {"12\x1a" "34", true, 12, -1}, {"\r\n4 2", true, 4, ' '},
        {"32768", false, 0, -1},          {"-32769", false, 0, -1},   {"99999999999999999999", false, 0, -1},
        {"abc", false, 0, 'a'},           {"", false, 0, -1},         {"- 5", false, 0, ' '},
        {"\x1a" "5", false, 0, -1},
    };
    for (auto& c : cases) {
        writefile("n.dat", bytes(c.text));
        dosfile f;
        ASSERT_TRUE(f.open("n.dat", dosfile::readtext));
        std::int16_t n = 0;
        EXPECT_EQ(f.getnumber(n), c.ok) << c.text;
        // After a failure only the return value and the position in the stream are checked; what n
        // then holds is left open.
        if (c.ok) {
            EXPECT_EQ(n, c.value) << c.text;
        }
        EXPECT_EQ(f.get(), c.next) << c.text;
    }
}

TEST_F(Files, StreamsLongerThanTheBufferRoundTrip)
{
    // Line ends fall on both sides of every buffer boundary, so a CR LF is
    // split between two buffers on the way out and on the way in.
    std::vector<int> sent;
    // The line end at i = 65534 has one line end before it, so its CR is stored at byte 65535 and
    // its LF at 65536, on either side of a 64 KB boundary. The other values run from 28 to 43 and
    // so avoid 10, 13 and 26, which text mode would change or stop at.
    for (int i = 0; i < 214946; i++)
        sent.push_back(i % 65535 == 65534 || i % 65536 == 0 ? '\n' : 28 + i % 16);
    dosfile out;
    ASSERT_TRUE(out.open("big.dat", dosfile::writetext));
    for (int c : sent)
        out.put(c);
    ASSERT_TRUE(out.close());

    dosfile in;
    ASSERT_TRUE(in.open("big.dat", dosfile::readtext));
    std::vector<int> back;
    for (int c; (c = in.get()) >= 0;)
        back.push_back(c);
    EXPECT_EQ(back, sent);
}

TEST_F(Files, ReadAndWriteMoveBytesAsTheyAre)
{
    // Multiplying by 7, an odd number, takes the low byte through all 256 values, CR, LF and byte
    // 26 among them, so any translation would show in the comparison.
    std::vector<std::uint8_t> data(70000);
    for (std::size_t i = 0; i < data.size(); i++)
        data[i] = std::uint8_t(i * 7);
    dosfile out;
    ASSERT_TRUE(out.open("raw.dat", dosfile::writebytes));
    out.write(data.data(), 3);
    out.write(data.data() + 3, data.size() - 3);
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readfile("raw.dat"), data);

    dosfile in;
    ASSERT_TRUE(in.open("raw.dat", dosfile::readbytes));
    // The buffer is 10 bytes larger than the file, so read() has to return a short count. One byte
    // has already gone through get(), and read() must carry on behind it: 69999 bytes, starting
    // with data[1].
    std::vector<std::uint8_t> back(data.size() + 10);
    EXPECT_EQ(in.get(), data[0]);
    EXPECT_EQ(in.read(back.data(), back.size()), data.size() - 1);
    back.resize(data.size() - 1);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin() + 1));
}

TEST_F(Files, OpenForWritingEmptiesAndOnlyRegularFilesOpen)
{
    writefile("old.dat", "a long earlier content");
    dosfile f;
    ASSERT_TRUE(f.open("old.dat", dosfile::writetext));
    f.put('x');
    ASSERT_TRUE(f.close());
    EXPECT_EQ(readfile("old.dat"), bytes("x"));

    ASSERT_EQ(mkdir("dir", 0755), 0);
    // Opening a FIFO normally waits for the other end to be opened, and nothing here ever opens
    // it.
    ASSERT_EQ(mkfifo("fifo", 0644), 0);  // must not hang the open
    for (const char* name : {"missing.dat", "dir", "fifo"})
        EXPECT_FALSE(f.open(name, dosfile::readtext)) << name;
    EXPECT_FALSE(f.open("dir", dosfile::writetext));
    EXPECT_FALSE(f.open("fifo", dosfile::writebytes));
    // After failed opens the object holds no file, and get() must answer -1 as at an end.
    EXPECT_EQ(f.get(), -1);
}

// The watcher below is a lambda without captures, so what it hears goes into these two variables.
// They outlive a test, which is why the test empties them first.
std::vector<filehooks::notice> heard;
std::vector<std::string> heardnames;

// What a text stream holds as a reader sees it: CR dropped, nothing from byte 26 on.
std::uint64_t digestof(const std::string& content)
{
    filehooks::contentdigest d;
    d.add(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    return d.value();
}

// The watcher hears of every file read, at its close, and of every file put
// in place, with a digest of a text stream's whole content: the same for
// the bytes written and for the file read back, whatever its line ends.
TEST_F(Files, TellTheirWatcherWhatWasReadAndPutInPlace)
{
    heard.clear();
    heardnames.clear();
    filehooks::watch([](const filehooks::notice& n) {
        heard.push_back(n);
        heardnames.push_back(n.name);
    });
    dosfile f;
    // create() followed by commit() counts as putting a file in place and gives one notice.
    // other.dat, opened and closed directly, must give none, so its name is absent from the
    // expected list.
    ASSERT_TRUE(f.create("new.dat", dosfile::writetext));
    f.putnumber(5);
    f.newline();
    f.put(30);
    ASSERT_TRUE(f.commit());
    ASSERT_TRUE(f.open("other.dat", dosfile::writetext));  // written in place, not put there whole
    ASSERT_TRUE(f.close());
    // This file has a bare LF and text behind byte 26, while new.dat is stored with CR LF and no
    // byte 26. Both read as "5\n\x1e", so both must give the same digest.
    writefile("lf.dat", "5\n\x1e\x1a and no more");
    std::vector<int> read = drain("new.dat", dosfile::readtext);
    drain("lf.dat", dosfile::readtext);
    drain("new.dat", dosfile::readbytes);
    ASSERT_TRUE(f.open("new.dat", dosfile::readtext));
    f.get();
    ASSERT_TRUE(f.close());
    // Puts the usual watcher back, so that files closed in later tests are no longer recorded
    // here.
    filehooks::watch(filenotes::heard);

    // The order is that of the commit and then the closes: new.dat placed, new.dat as text,
    // lf.dat, new.dat as bytes, new.dat in part. The indices below rely on it.
    ASSERT_EQ(heardnames, (std::vector<std::string>{"new.dat", "new.dat", "lf.dat", "new.dat", "new.dat"}));
    const std::uint64_t content = digestof("5\n\x1e");
    EXPECT_TRUE(heard[0].placed && heard[0].known);
    EXPECT_EQ(heard[0].digest, content);
    EXPECT_TRUE(!heard[1].placed && heard[1].known);
    EXPECT_EQ(heard[1].digest, content);
    EXPECT_TRUE(heard[2].known);
    EXPECT_EQ(heard[2].digest, content);
    EXPECT_FALSE(heard[3].known) << "a byte file";
    EXPECT_FALSE(heard[4].known) << "read only in part";
    EXPECT_EQ(read, (std::vector<int>{'5', '\n', 30, -1}));
}

// However the bytes arrive, in one piece or cut anywhere, the digest is the
// content's; a byte changed or two bytes swapped change it.
TEST_F(Files, TheContentDigestIsTheContentsHoweverItArrives)
{
    std::string stored;
    // CRs fall at k = 5, 28, 51 and 74, which leaves 86 content bytes from 28 to 43. A byte 26 and
    // a tail follow, which the digest must ignore even when they arrive in a later piece than the
    // content.
    for (int k = 0; k < 90; k++)
        stored += k % 23 == 5 ? '\r' : char(28 + k % 16);
    stored += "\x1a after the end";
    std::string content;
    for (char c : stored.substr(0, stored.find('\x1a')))
        if (c != '\r')
            content += c;
    const std::uint64_t whole = digestof(content);
    for (std::size_t cut = 0; cut <= stored.size(); cut++)
        for (std::size_t second = cut; second <= stored.size(); second += 7) {
            filehooks::contentdigest d;
            const auto* b = reinterpret_cast<const std::uint8_t*>(stored.data());
            d.add(b, cut);
            d.add(b + cut, second - cut);
            d.add(b + second, stored.size() - second);
            EXPECT_EQ(d.value(), whole) << cut << ", " << second;
        }
    std::string changed = content, swapped = content;
    changed[40] = char(changed[40] + 1);
    // These two bytes are 37 and 38, so the swap really changes the content, and a digest that
    // merely summed the bytes would miss it.
    std::swap(swapped[8], swapped[9]);
    EXPECT_NE(digestof(changed), whole);
    EXPECT_NE(digestof(swapped), whole);
    EXPECT_NE(digestof(content + '\x1c'), whole);
}

TEST_F(Files, InjectedFaultsFailOnceEach)
{
    filefaults::failnext(filefaults::open);
    dosfile f;
    EXPECT_FALSE(f.open("a.dat", dosfile::writetext));
    EXPECT_TRUE(f.open("a.dat", dosfile::writetext));
    EXPECT_TRUE(f.close());

    filefaults::failnext(filefaults::write);
    ASSERT_TRUE(f.open("a.dat", dosfile::writetext));
    // put() returns nothing that is checked here; the failed write has to be remembered and
    // reported by close(). The next open of the same object must start without that failure.
    for (int i = 0; i < 100000; i++)
        f.put(30);
    EXPECT_FALSE(f.close());
    ASSERT_TRUE(f.open("b.dat", dosfile::writetext));
    f.put(30);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(readfile("b.dat").size(), 1u);

    writefile("from", "new");
    writefile("to", "old");
    filefaults::failnext(filefaults::rename);
    // A failed rename must leave both files as they were: "to" keeps its old content, and "from"
    // has to survive for the second call to succeed.
    EXPECT_FALSE(replacefile("from", "to"));
    EXPECT_EQ(readfile("to"), bytes("old"));
    EXPECT_TRUE(replacefile("from", "to"));
    EXPECT_EQ(readfile("to"), bytes("new"));
    EXPECT_FALSE(testing_support::exists("from"));

    filefaults::failnext(filefaults::open);
    // Clearing withdraws the fault before any open has met it, so the open below succeeds.
    filefaults::clear();
    EXPECT_TRUE(f.open("to", dosfile::readtext));
}

TEST_F(Files, SyncOfADirectoryEntry)
{
    // The named file is never created here, since it is its directory that gets synced. A name
    // without a directory part must work as well, and a directory that does not exist makes the
    // call fail.
    EXPECT_TRUE(syncdirectory("anything.dat"));
    EXPECT_FALSE(syncdirectory("nodir/anything.dat"));
}

TEST_F(Files, AssetsComeFromHereThenFromTheDataDirectory)
{
    // The data directory is found from the program's place: a program in /x/bin looks in
    // /x/share/tavrin.
    auto expected = (std::filesystem::path(testing_support::bindir()).parent_path() / "share" / "tavrin").string();
    EXPECT_EQ(datadirectory(), expected);

    // The data directory is shared between runs, so the process id keeps two test programs running
    // at once from meeting each other's probe file.
    std::string name = "probe-" + std::to_string(getpid()) + ".txt";
    std::string there = datadirectory() + "/" + name;
    EXPECT_EQ(findasset(name.c_str()), "");
    writefile(there, "data");
    EXPECT_EQ(findasset(name.c_str()), there);
    writefile(name, "here");
    // With both files present the local one wins, and its name comes back as it was given, without
    // a directory.
    EXPECT_EQ(findasset(name.c_str()), name);
    // The probe lies in the data directory, so it is removed by hand. The checks above are
    // EXPECTs, which let the test get this far even when one fails.
    std::filesystem::remove(there);
}

}  // namespace
