// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A redis-server of its own on a free port, without persistence, stopped by its id.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FreePort.h"
#include "platform/io/Log.h"
#include "services/RedisConnections.h"

// Runs a redis-server child process for as long as one object lives. The constructor takes a port,
// spawns the server and pings it until it answers or the tries run out; the destructor ends it. A
// failed start throws nothing, so Ready tells whether the server can be used.
extern char** environ;

namespace dravel::test {

class RedisProcess {
  public:
    static constexpr const char* kProgram = "/usr/bin/redis-server";

    static bool Installed() { return access(kProgram, X_OK) == 0; }

    RedisProcess() : port_(FreePort()) {
        const std::string port = std::to_string(port_);
        std::vector<std::string> args{kProgram,    "--port",    port,       "--bind",
                                      "127.0.0.1", "--save",    "",         "--appendonly",
                                      "no",        "--logfile", "/dev/null"};
        // These pointers lead into the strings of args, which must stay unchanged until the spawn;
        // the null entry ends the list.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, kProgram, nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        services::RedisConnections probe({"127.0.0.1", port_, 0});
        platform::LogCapture quiet;
        // Up to 100 tries with 50 ms pauses give the server about 5 s, and a failed spawn skips
        // the loop.
        for (int tries = 0; tries < 100 && pid_ != 0 && !ready_; ++tries) {
            ready_ = probe.Run({"PING"}) != nullptr;
            if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~RedisProcess() {
        // With pid 0, kill would signal the test's own process group.
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        // Waits for the exit, so that no zombie process remains.
        waitpid(pid_, nullptr, 0);
    }
    // A copy would stop the same process twice.
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    bool Ready() const { return ready_; }
    int Port() const { return port_; }
    std::string Address() const { return "redis://127.0.0.1:" + std::to_string(port_); }

  private:
    int port_;
    pid_t pid_ = 0;
    bool ready_ = false;
};

}  // namespace dravel::test
