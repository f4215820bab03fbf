// Runs a shell command for a test and keeps what it printed on standard output and how it ended.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace testsupport {

struct CommandResult {
    int code = -1;  // the exit status, or -1 when the command did not exit by itself
    std::string out;
};

inline CommandResult RunCommand(const std::string& cmd) {
    CommandResult r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::array<char, 4096> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe.get()))
        r.out += buf.data();
    const int status = pclose(pipe.release());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testsupport
