// Read-only directories, the run as nobody that makes them hold for root,
// and limits on file size.
#include "tests/faults/conditions.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/support.h"

namespace faults_test {

// Makes file writes fail for as long as an object lives. The two guard classes record the old
// state in their constructors and put it back in their destructors, so a scope bounds each
// condition. Permission bits do not stop root, so a test that needs them calls asnobody() first
// and returns at once when it gives true.
readonlydir::readonlydir(const std::string& path) : path(path)
{
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        struct stat st;
        std::string name = entry.path().string();
        if (::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            files.emplace_back(name, st.st_mode & 07777);
            ::chmod(name.c_str(), st.st_mode & 0555);
        }
    }
    ::chmod(path.c_str(), 0555);
}

// The files get their recorded modes back, but the directory ends at 0755 whatever mode it had.
readonlydir::~readonlydir()
{
    ::chmod(path.c_str(), 0755);
    for (const auto& [name, mode] : files)
        ::chmod(name.c_str(), mode);
}

bool readonlydir::holds() const
{
    std::string probe = path + "/probe";
    // O_EXCL keeps the unlink below from removing a file that was there already.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

// The child starts in the build directory, which nobody may read, and makes
// its own scratch directory as the test does.
bool asnobody()
{
    // The child comes through here as nobody, gets false and so runs the test body instead of
    // forking again.
    if (::geteuid() != 0)
        return false;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const std::string self = testing_support::bindir() + "/" + std::filesystem::read_symlink("/proc/self/exe").filename().string();
    const std::string start = std::filesystem::path(testing_support::bindir()).parent_path().string();
    pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(start.c_str()) == 0)
            ::execl("/usr/bin/setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", self.c_str(),
                    filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "run as nobody, the test failed (exit status " << status << "; 127: setpriv could not start it)";
    return true;
}

filesizelimit::filesizelimit(rlim_t bytes)
{
    // By default this signal would end the process at the first write past the limit.
    savedhandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit lower = saved;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    lower.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lower);
}

filesizelimit::~filesizelimit()
{
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedhandler);
}

}  // namespace faults_test
