#pragma once
// A command line run by /bin/sh to its end: its exit status and its standard output (and its
// standard error where the line joins them, "2>&1").
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace device {

struct ShellCommandRun {
    int status = -1;  // the exit status; -1 when it did not exit
    std::string output;
};

inline ShellCommandRun runShellCommand(const std::string& command) {
    ShellCommandRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace device
