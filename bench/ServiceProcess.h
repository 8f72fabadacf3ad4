#pragma once
// The local service (TAVELIN_SERVICE) run as a process of its own, so that its memory is not the
// shell's: started on a free port with a data folder and its options, stopped by stop() or on
// destruction.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

class ServiceProcess {
public:
    ServiceProcess(const std::filesystem::path& data, const std::vector<std::string>& options) {
        std::vector<std::string> words{TAVELIN_SERVICE, "--data", data.string()};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // Its first line is its base address, once it listens.
        if (FILE* lines = ::fdopen(out[0], "r")) {
            char line[256];
            if (pid_ && std::fgets(line, sizeof line, lines)) baseURL_ = std::string(line, std::string(line).find('\n'));
            std::fclose(lines);
        } else {
            ::close(out[0]);
        }
    }
    ~ServiceProcess() { stop(); }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    const std::string& baseURL() const { return baseURL_; }  // empty when it did not start
    pid_t pid() const { return pid_; }  // 0 once stopped
    // Sends SIGTERM and waits for the exit: its wait status (as waitpid gives it), or -1 when it
    // was not running.
    int stop() {
        if (pid_ == 0) return -1;
        ::kill(pid_, SIGTERM);
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) status = -1;
        pid_ = 0;
        return status;
    }

private:
    pid_t pid_ = 0;
    std::string baseURL_;
};
