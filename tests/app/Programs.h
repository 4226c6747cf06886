// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Running the built programs (and system tools, found on the PATH) from a
// test: start them and wait for their exit.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace dravel::app::testing {

// The path of a program built beside the tests.
inline std::string Program(const char* name) {
    return (std::filesystem::path(DRAVEL_BINARY_DIR) / name).string();
}

// Where a spawned program runs and where its output goes; empty keeps the test's own.
struct SpawnPlace {
    std::filesystem::path dir;
    std::filesystem::path output;  // standard output and error
};

inline std::optional<pid_t> Spawn(const std::vector<std::string>& args,
                                  const SpawnPlace& place = {}) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!place.dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, place.dir.c_str());
    if (!place.output.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, place.output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return {};
    return pid;
}

// The exit code, or -1 when the program did not exit normally.
inline int WaitForExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The exit code once the program ends within `limit`; none while it still runs
// (a zombie, -1, when it ended abnormally).
inline std::optional<int> WaitForExitWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done != 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

inline int Run(const std::vector<std::string>& args, const SpawnPlace& place = {}) {
    const std::optional<pid_t> pid = Spawn(args, place);
    return pid ? WaitForExit(*pid) : -1;
}

}  // namespace dravel::app::testing
