// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// A long headless game: the program next to this one plays a first run (a
// nickname, then the field) for DRAVEL_SOAK_HOURS game hours (default 2) and
// its resident memory is read when the field has settled and again at the
// end. Reports both, and the growth per game hour. Not part of `make bench`:
// two game hours take about a quarter of an hour; run it with `make soak`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Game seconds on the field before the first reading: the stage is full by then.
constexpr double kSettleSeconds = 120.0;

double SoakHours() {
    const char* hours = std::getenv("DRAVEL_SOAK_HOURS");
    const double value = hours != nullptr ? std::atof(hours) : 0.0;
    return value > 0.0 ? value : 2.0;
}

fs::path Game() { return fs::read_symlink("/proc/self/exe").parent_path() / "dravel"; }

// Resident memory of process `pid` in megabytes, if it still runs.
std::optional<double> ResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return std::nullopt;
}

void WriteScript(const fs::path& script, const fs::path& dir, double hours) {
    const std::string nick = "UI Root/MainUI/SetNickUI(Clone)/";
    std::ofstream out(script);
    out << "wait 3\n"
        << "tap " << nick << "UI/Nick\n"
        << "type Soak\n"
        << "tap " << nick << "UI/OK\n"
        << "wait 0.5\n"
        << "tap " << nick << "CheckUI/UI/Yes\n"
        << "wait " << kSettleSeconds << "\n"
        << "dump prefs " << (dir / "start.txt").string() << "\n"
        << "wait " << hours * 3600.0 << "\n"
        << "dump prefs " << (dir / "end.txt").string() << "\n";
}

// Waits until `marker` appears (the game wrote it) and reads the memory then.
std::optional<double> ReadingAt(const fs::path& marker, pid_t pid) {
    while (!fs::exists(marker)) {
        if (waitpid(pid, nullptr, WNOHANG) != 0) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ResidentMegabytes(pid);
}

void BM_HeadlessSoak(benchmark::State& state) {
    const double hours = SoakHours();
    const fs::path dir = fs::temp_directory_path() / ("dravel-soak-" + std::to_string(getpid()));
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        WriteScript(dir / "soak.txt", dir, hours);
        const std::string game = Game().string();
        const std::string data = (dir / "data").string();
        const std::string script = (dir / "soak.txt").string();
        char* const argv[] = {const_cast<char*>(game.c_str()),
                              const_cast<char*>("--headless"),
                              const_cast<char*>("--data-dir"),
                              const_cast<char*>(data.c_str()),
                              const_cast<char*>("--script"),
                              const_cast<char*>(script.c_str()),
                              nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, game.c_str(), &quiet, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            state.SkipWithError(("cannot start " + game).c_str());
            break;
        }
        const std::optional<double> start = ReadingAt(dir / "start.txt", pid);
        const std::optional<double> end = start ? ReadingAt(dir / "end.txt", pid) : start;
        int status = 0;
        waitpid(pid, &status, 0);
        if (!end.has_value()) {
            state.SkipWithError("the game ended before its last reading");
            break;
        }
        state.counters["game_hours"] = hours;
        state.counters["start_MB"] = start.value();
        state.counters["end_MB"] = end.value();
        state.counters["growth_MB_per_hour"] = (end.value() - start.value()) / hours;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessSoak)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
