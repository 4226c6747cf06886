// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Running the built programs from a test: start them and wait for their exit.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace dravel::app::testing {

// The path of a program built beside the tests.
inline std::string Program(const char* name) {
    return (std::filesystem::path(DRAVEL_BINARY_DIR) / name).string();
}

inline std::optional<pid_t> Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
    return pid;
}

// The exit code, or -1 when the program did not exit normally.
inline int WaitForExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline int Run(const std::vector<std::string>& args) {
    const std::optional<pid_t> pid = Spawn(args);
    return pid ? WaitForExit(*pid) : -1;
}

}  // namespace dravel::app::testing
