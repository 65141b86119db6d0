// Read-only directories for every user and limits on file size: the write
// bits go, and for root the capabilities that override them are taken out
// of the effective set and given back afterwards.
#include "tests/faults/conditions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace faults_test {

namespace {

__user_cap_header_struct capheader()
{
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

}  // namespace

readonlydir::readonlydir(const std::string& path) : path(path)
{
    auto header = capheader();
    if (::syscall(SYS_capget, &header, saved) == 0) {
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; i++)
            lowered[i] = saved[i];
        lowered[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        dropped = ::syscall(SYS_capset, &header, lowered) == 0;
    }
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

readonlydir::~readonlydir()
{
    ::chmod(path.c_str(), 0755);
    for (const auto& [name, mode] : files)
        ::chmod(name.c_str(), mode);
    if (dropped) {
        auto header = capheader();
        ::syscall(SYS_capset, &header, saved);
    }
}

bool readonlydir::holds() const
{
    std::string probe = path + "/probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

filesizelimit::filesizelimit(rlim_t bytes)
{
    savedhandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit lower = saved;
    lower.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lower);
}

filesizelimit::~filesizelimit()
{
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedhandler);
}

}  // namespace faults_test
