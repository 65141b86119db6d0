// Files replaced whole: nothing planted beside the target is followed or
// overwritten, the target keeps its permission bits, a target that may not be
// written is kept, and every failure leaves the old file and no temporary one.
// Also the names the file layer takes and the working files it never reaches
// through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "machine/dosfile.h"
#include "machine/filenames.h"
#include "tests/support/filefaults.h"
#include "tests/support/support.h"

namespace {

using testing_support::bytes;
using testing_support::readfile;
using testing_support::tempdir;
using testing_support::writefile;

// A sorted set, so two listings compare equal whatever order the directory gives. Entries whose
// names begin with a dot are listed too, so a hidden temporary file would show up.
std::set<std::string> names()
{
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        found.insert(entry.path().filename().string());
    return found;
}

// lstat reports on a link itself, not on what it points to. The failure value ~0u lies outside the
// 07777 mask, so a missing file never matches an expected mode.
unsigned permissions(const char* name)
{
    struct stat st;
    return ::lstat(name, &st) == 0 ? st.st_mode & 07777 : ~0u;
}

int replace(const char* name, const std::string& text)
{
    return replacewith(name, text.data(), text.size());
}

// A fault armed by a test that stopped early must not strike the next test, so each one ends by
// clearing them.
class Replacement : public testing::Test {
protected:
    tempdir here;
    void TearDown() override { filefaults::clear(); }
};

// Names beside the target that a replacement must leave alone: links to a
// victim under names a temporary file might take, and an ordinary file of
// the user's.
TEST_F(Replacement, NothingPlantedBesideTheTargetIsTouched)
{
    writefile("victim", "victim's data");
    writefile("pic.dat.tmp", "notes");
    for (const char* planted : {"pic.dat.ta~save", "pic.dat~", "pic.dat.XXXXXX"})
        ASSERT_EQ(::symlink("victim", planted), 0);
    // Taken after the planting, so the listing may grow by pic.dat alone: four names before, five
    // after.
    const auto before = names();

    ASSERT_EQ(replace("pic.dat", "new"), 0);
    EXPECT_EQ(readfile("pic.dat"), bytes("new"));
    EXPECT_EQ(readfile("victim"), bytes("victim's data"));
    EXPECT_EQ(readfile("pic.dat.tmp"), bytes("notes"));
    auto after = before;
    after.insert("pic.dat");
    EXPECT_EQ(names(), after);
    // Reading pic.dat would also succeed through a link; lstat shows that the name itself is a
    // regular file.
    struct stat st;
    ASSERT_EQ(::lstat("pic.dat", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(Replacement, KeepsThePermissionBitsOfTheOldFile)
{
    // Several modes, because a temporary file created as 0600 would pass the first round without
    // any bits being copied. The trace prints them in decimal: 0640 shows as 416.
    for (unsigned mode : {0600u, 0640u, 0664u, 0700u}) {
        SCOPED_TRACE(mode);
        writefile("pic.dat", "old");
        ASSERT_EQ(::chmod("pic.dat", mode), 0);
        ASSERT_EQ(replace("pic.dat", "new"), 0);
        EXPECT_EQ(permissions("pic.dat"), mode);
    }
    // With no old file the umask decides: 0666 without the bits of 027 is 0640. The mask belongs
    // to the whole process, so the check before its restoration is an EXPECT, which does not leave
    // the test early.
    mode_t mask = ::umask(027);
    EXPECT_EQ(replace("fresh.dat", "new"), 0);
    ::umask(mask);
    EXPECT_EQ(permissions("fresh.dat"), 0640u);
}

// Root too: it may write a read-only file, but a save must not.
TEST_F(Replacement, ATargetThatMayNotBeWrittenIsKept)
{
    writefile("readonly.dat", "old");
    ASSERT_EQ(::chmod("readonly.dat", 0444), 0);
    writefile("linked.dat", "old");
    ASSERT_EQ(::symlink("linked.dat", "link.dat"), 0);
    ASSERT_EQ(::mkdir("dir", 0755), 0);
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    // Making a device node needs privileges; without them this case is left out and the others
    // still run.
    const bool device = ::mknod("null", S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct refusal {
        const char* name;
        int error;
    };
    std::vector<refusal> refusals = {
        {"readonly.dat", EACCES}, {"link.dat", notregular}, {"dir", EISDIR}, {"fifo", notregular}};
    if (device)
        refusals.push_back({"null", notregular});
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        // A link swapped for a new file would leave the names unchanged, but not the mode, since
        // permissions() looks at the link itself.
        const auto before = names();
        const unsigned mode = permissions(r.name);
        EXPECT_EQ(replace(r.name, "new"), r.error);
        EXPECT_EQ(names(), before);
        EXPECT_EQ(permissions(r.name), mode);
    }
    EXPECT_EQ(readfile("readonly.dat"), bytes("old"));
    EXPECT_EQ(readfile("linked.dat"), bytes("old"));
    EXPECT_EQ(failurereason(notregular), "it is not a regular file");
    EXPECT_EQ(failurereason(EACCES), "Permission denied");
}

TEST_F(Replacement, EveryFailureKeepsTheOldFileAndLeavesNoTemporary)
{
    for (auto fault : {filefaults::open, filefaults::write, filefaults::rename}) {
        SCOPED_TRACE(fault);
        writefile("pic.dat", "old");
        const auto before = names();
        filefaults::failnext(fault);
        EXPECT_NE(replace("pic.dat", "new"), 0);
        EXPECT_EQ(readfile("pic.dat"), bytes("old"));
        EXPECT_EQ(names(), before);

        // The first fault was meant for replace(), so it is armed again for the same replacement
        // made through dosfile.
        filefaults::failnext(fault);
        dosfile f;
        // An open fault may already show in create; if it does not, commit has to report the
        // failure, whatever write returned. The names are compared while f is still alive, so the
        // clean-up cannot be left to its destructor.
        if (f.create("pic.dat", dosfile::writebytes)) {
            f.write("new", 3);
            EXPECT_FALSE(f.commit());
        }
        EXPECT_EQ(readfile("pic.dat"), bytes("old"));
        EXPECT_EQ(names(), before);
    }
    dosfile f;
    ASSERT_TRUE(f.create("pic.dat", dosfile::writetext));
    f.put('1');
    f.newline();
    EXPECT_FALSE(f.close());  // never committed: dropped
    EXPECT_EQ(readfile("pic.dat"), bytes("old"));
    ASSERT_TRUE(f.create("pic.dat", dosfile::writetext));
    f.put('1');
    f.newline();
    EXPECT_TRUE(f.commit());
    EXPECT_EQ(readfile("pic.dat"), bytes("1\r\n"));
    EXPECT_EQ(names(), (std::set<std::string>{"pic.dat"}));
}

TEST_F(Replacement, NamesArePrintableAscii)
{
    // A tab, a newline, DEL and two bytes above 0x7f: both sides of the printable range.
    for (const char* bad : {"a\tb.dat", "a\nb.dat", "del\x7f", "\xc8t.dat", "x\xff"}) {
        SCOPED_TRACE(bad);
        dosfile f;
        EXPECT_FALSE(plainname(bad));
        EXPECT_FALSE(f.create(bad, dosfile::writetext));
        EXPECT_FALSE(f.open(bad, dosfile::writetext));
        EXPECT_TRUE(names().empty());
        // Written around the file layer, so the file exists and the refusal to read it can only
        // come from its name. It is removed again because the next round expects an empty
        // directory.
        writefile(bad, "x");
        EXPECT_FALSE(f.open(bad, dosfile::readtext));
        std::filesystem::remove(bad);
    }
    for (const char* good : {"a b~.dat", "sub/../x.dat", "!~"})
        EXPECT_TRUE(plainname(good)) << good;
}

TEST_F(Replacement, WorkingFilesAreNeverReachedThroughALink)
{
    writefile("victim", "victim's data");
    ASSERT_EQ(::symlink("victim", "work.dat"), 0);
    dosfile f;
    EXPECT_FALSE(f.openown("work.dat", dosfile::writetext));
    EXPECT_FALSE(f.openown("work.dat", dosfile::readtext));
    EXPECT_TRUE(f.open("work.dat", dosfile::readtext));  // a picture may be opened through one
    f.close();
    EXPECT_EQ(readfile("victim"), bytes("victim's data"));
    // The counterpart: an ordinary file opens, so the refusals above are due to the link.
    writefile("own.dat", "x");
    EXPECT_TRUE(f.openown("own.dat", dosfile::readtext));
}

}  // namespace
