// The conditions the fault tests put the program in: a directory that
// cannot be written, and a limit on the size of any file written, as a full
// disk would set one.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace faults_test {

// While this lives the directory and the files in it have no write bits,
// as on a read-only medium. That holds the program back only when it runs
// without root's powers: see asnobody().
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
};

// Root writes into a read-only directory regardless, so a test that needs
// one runs again, as root, in a child process of the unprivileged user
// nobody (setpriv), and takes the child's outcome. True where the test's
// own run is to end here: it ran in the child. False as any other user.
bool asnobody();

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
