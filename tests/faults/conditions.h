// The conditions the fault tests put the program in: a directory that
// cannot be written, even by root, and a limit on the size of any file
// written, as a full disk would set one.
#pragma once

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace faults_test {

// While this lives the directory and the files in it have no write bits,
// as on a read-only medium, and the process has put down the powers (kept
// in reserve) by which root writes regardless.
class readonlydir {
public:
    explicit readonlydir(const std::string& path);
    ~readonlydir();
    readonlydir(const readonlydir&) = delete;
    readonlydir& operator=(const readonlydir&) = delete;
    bool holds() const;  // whether a file can indeed not be made there

private:
    std::string path;
    std::vector<std::pair<std::string, mode_t>> files;  // and their modes before
    __user_cap_data_struct saved[_LINUX_CAPABILITY_U32S_3] = {};
    bool dropped = false;
};

// While this lives no file grows past the limit: a write past it fails
// (the signal it would raise is ignored), as it would on a full disk.
class filesizelimit {
public:
    explicit filesizelimit(rlim_t bytes);
    ~filesizelimit();
    filesizelimit(const filesizelimit&) = delete;
    filesizelimit& operator=(const filesizelimit&) = delete;

private:
    rlimit saved{};
    void (*savedhandler)(int) = SIG_DFL;
};

}  // namespace faults_test
