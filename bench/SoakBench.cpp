// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// A long headless game: the program next to this one plays a first run (a
// nickname, then the field) for DRAVEL_SOAK_HOURS game hours (default 2) and
// its resident memory is read when the field has settled and again at the
// end. Reports both, and the growth per game hour. Not part of `make bench`:
// two game hours take about 40 minutes on a loaded machine; run it with
// `make soak`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;
using dravel::bench::GameProcess;

// Game seconds on the field before the first reading: the stage is full by then.
constexpr double kSettleSeconds = 120.0;

double SoakHours() {
    const char* hours = std::getenv("DRAVEL_SOAK_HOURS");
    const double value = hours != nullptr ? std::atof(hours) : 0.0;
    return value > 0.0 ? value : 2.0;
}

void WriteScript(const fs::path& script, const fs::path& dir, double hours) {
    std::ofstream out(script);
    out << GameProcess::FirstRunScript("Soak") << "wait " << kSettleSeconds << "\n"
        << "dump prefs " << (dir / "start.txt").string() << "\n"
        << "wait " << hours * 3600.0 << "\n"
        << "dump prefs " << (dir / "end.txt").string() << "\n";
}

// The stored profile has the nickname the script chose: the run reached the field.
bool ReachedField(const fs::path& prefsDump) {
    std::ifstream in(prefsDump);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return text.find("_Nick\\\":\\\"Soak") != std::string::npos;
}

// Resident megabytes once the game has written `marker`; none when it ended first.
std::optional<double> ReadingAt(GameProcess& game, const fs::path& marker) {
    if (!game.AwaitFile(marker)) return std::nullopt;
    const std::optional<double> kilobytes = game.Status("VmRSS");
    return kilobytes ? std::optional<double>(*kilobytes / 1024.0) : std::nullopt;
}

void BM_HeadlessSoak(benchmark::State& state) {
    const double hours = SoakHours();
    for (auto _ : state) {
        GameProcess game("soak");
        WriteScript(game.Dir() / "soak.txt", game.Dir(), hours);
        if (!game.Start({"--headless", "--script", (game.Dir() / "soak.txt").string()})) {
            state.SkipWithError("cannot start the game");
            break;
        }
        const std::optional<double> start = ReadingAt(game, game.Dir() / "start.txt");
        if (start && !ReachedField(game.Dir() / "start.txt")) {
            state.SkipWithError("the script did not reach the field");
            break;
        }
        const std::optional<double> end = start ? ReadingAt(game, game.Dir() / "end.txt") : start;
        game.Wait();
        if (!end.has_value()) {
            state.SkipWithError("the game ended before its last reading");
            break;
        }
        state.counters["game_hours"] = hours;
        state.counters["start_MB"] = start.value();
        state.counters["end_MB"] = end.value();
        state.counters["growth_MB_per_hour"] = (end.value() - start.value()) / hours;
    }
}
BENCHMARK(BM_HeadlessSoak)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
