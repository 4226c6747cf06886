// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game program beside the benchmark, run as a player starts it: its own
// process on a fresh data folder, its output dropped. The benchmark waits for
// the files and log lines it writes and reads its memory and threads from
// /proc. A process still running when this goes is ended (SIGTERM, then
// SIGKILL) and reaped.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace dravel::bench {

class GameProcess {
  public:
    using Clock = std::chrono::steady_clock;

    // A data folder of its own under the temporary folder, removed at the end.
    explicit GameProcess(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("dravel-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(DataDir());
    }
    ~GameProcess() {
        Stop();
        std::filesystem::remove_all(dir_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Driver commands of a first run: choose the nickname `nick` once the
    // loading screen has gone, then close the guide. The field plays after
    // them, 11.5 game seconds after the start.
    static std::string FirstRunScript(std::string_view nick) {
        const std::string screen = "UI Root/MainUI/SetNickUI(Clone)/";
        return "wait 10\ntap " + screen + "UI/Nick\ntype " + std::string(nick) + "\ntap " + screen +
               "UI/OK\nwait 0.5\ntap " + screen +
               "CheckUI/UI/Yes\nwait 1\ntap UI Root/MainUI/TutorialUI(Clone)/UI/Close\n";
    }
    static constexpr double kFirstRunSeconds = 11.5;

    // Scratch files of the benchmark live here too.
    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path DataDir() const { return dir_ / "data"; }

    // Starts `dravel --data-dir <DataDir()> <args...>`; false when it cannot.
    bool Start(const std::vector<std::string>& args) {
        std::vector<std::string> words{Program().string(), "--data-dir", DataDir().string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::error_code noLog;
        const std::uintmax_t logged = std::filesystem::file_size(LogFile(), noLog);
        logStart_ = noLog ? 0 : static_cast<std::streamoff>(logged);
        started_ = Clock::now();
        const int spawned = posix_spawn(&pid_, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) pid_ = 0;
        return pid_ != 0;
    }

    // Seconds since Start().
    double Elapsed() const {
        return std::chrono::duration<double>(Clock::now() - started_).count();
    }

    // Waits until the game has written `file`; false when it ended first.
    bool AwaitFile(const std::filesystem::path& file) {
        return AwaitUntil([&file] { return std::filesystem::exists(file); });
    }

    // Waits until the game's log has a line containing `part` written since
    // Start(); false when it ended first.
    bool AwaitLogLine(std::string_view part) {
        return AwaitUntil([this, part] { return LogText().find(part) != std::string::npos; });
    }

    // A field of /proc/<pid>/status as a number ("VmRSS" and "VmHWM" in kB,
    // "Threads"), while the game runs.
    std::optional<double> Status(std::string_view field) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        const std::string prefix = std::string(field) + ":";
        for (std::string line; std::getline(status, line);) {
            if (line.rfind(prefix, 0) == 0) return std::atof(line.c_str() + prefix.size());
        }
        return std::nullopt;
    }

    // Waits for the end of the game; its exit code, or -1 when it did not exit by itself.
    int Wait() {
        if (pid_ != 0) waitpid(pid_, &status_, 0);
        pid_ = 0;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    // Ends the game now (it saves and quits as on a closed window).
    void Stop() {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 500 && !Ended(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (pid_ != 0) kill(pid_, SIGKILL);
        Wait();
    }

  private:
    static std::filesystem::path Program() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "dravel";
    }

    std::filesystem::path LogFile() const { return DataDir() / "dravel.log"; }

    std::string LogText() const {
        std::ifstream in(LogFile());
        in.seekg(logStart_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // True (and reaped) once the game has ended, or when it never started.
    bool Ended() {
        if (pid_ == 0) return true;
        if (waitpid(pid_, &status_, WNOHANG) == 0) return false;
        pid_ = 0;
        return true;
    }

    template <typename Done>
    bool AwaitUntil(Done done) {
        while (!done()) {
            if (Ended()) return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::filesystem::path dir_;
    pid_t pid_ = 0;
    int status_ = 0;
    std::streamoff logStart_ = 0;
    Clock::time_point started_;
};

}  // namespace dravel::bench
