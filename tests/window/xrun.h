// What the tests of the window run under a virtual X server share: the
// server itself, the programs started in it, and waiting for what they do.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace xrun {

inline bool onpath(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Waits for something the other process does, giving up after a generous time.
inline bool eventually(const std::function<bool()>& done, int seconds = 20)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

inline std::vector<std::string> lines(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

inline std::string lastline(const std::string& file)
{
    auto all = lines(file);
    return all.empty() ? "" : all.back();
}

// A program started with changes to the environment ("NAME=VALUE" sets,
// "NAME" removes), in the current directory, its output going to files.
class process {
public:
    process(const std::string& program, const std::vector<std::string>& environment, const std::string& out,
            const std::string& err, const std::vector<std::string>& args = {})
    {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that crashes leaves no window behind
            for (const std::string& e : environment) {
                auto equals = e.find('=');
                if (equals == std::string::npos)
                    unsetenv(e.c_str());
                else
                    setenv(e.substr(0, equals).c_str(), e.substr(equals + 1).c_str(), 1);
            }
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }
    ~process()
    {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    process(const process&) = delete;
    process& operator=(const process&) = delete;

    bool running()
    {
        if (ended)
            return false;
        int status;
        if (waitpid(pid, &status, WNOHANG) != pid)
            return true;
        ended = true;
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }

    pid_t id() const { return pid; }

    void signal(int s)
    {
        if (pid > 0 && !ended)
            kill(pid, s);
    }

    int finish()  // the exit code, -1 when it did not end by itself
    {
        if (!eventually([&] { return !running(); }))
            return -1;
        return code;
    }

private:
    pid_t pid = -1;
    bool ended = false;
    int code = -1;
};

// A virtual X server of 1280×1024, on a display number of its own choosing.
class xserver {
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   nullptr);
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            name = ":" + number;
        return !number.empty();
    }
    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    std::string name;

private:
    pid_t pid = -1;
};


}  // namespace xrun
