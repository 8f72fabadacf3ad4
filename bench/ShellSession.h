#pragma once
// The device shell (TAVELIN_PROGRAM) run on a home folder with a script, as a person runs it, its
// output going nowhere; what the process used, from the kernel's account of it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

struct ShellSession {
    bool ok = false;           // exited with status 0: every command of the script worked
    double cpuSeconds = 0;     // user and system, all its threads
    long peakKilobytes = 0;    // its peak resident memory
};

// `options` follow the home and the script (such as "--api" and an address).
inline ShellSession runShellSession(const std::filesystem::path& home, const std::filesystem::path& script,
                                    const std::vector<std::string>& options = {}) {
    const std::string program = TAVELIN_PROGRAM;
    const std::string homeText = home.string();
    const std::string scriptText = script.string();
    std::vector<const char*> argv{program.c_str(), "--home", homeText.c_str(), "--script", scriptText.c_str()};
    for (const auto& option : options) argv.push_back(option.c_str());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ShellSession session;
    if (failed) return session;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return session;
    for (const timeval& spent : {usage.ru_utime, usage.ru_stime})
        session.cpuSeconds += static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_usec) * 1e-6;
    session.peakKilobytes = usage.ru_maxrss;
    session.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return session;
}
