// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// A long headless game: the program next to this one plays a first run (a
// nickname, then the field) for DRAVEL_SOAK_HOURS game hours (default 2) and
// its resident memory is read when the field has settled, every ten game
// minutes and at the end. Reports the first, the last and the highest reading,
// the growth per game hour from first to last, and the slope of the line
// through all readings. Not part of `make bench`:
// two game hours take 5 to 15 minutes on a loaded machine; run it with
// `make soak`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;
using dravel::bench::GameProcess;

// Game seconds on the field before the first reading: the stage is full by then.
constexpr double kSettleSeconds = 120.0;
// Game seconds between two readings.
constexpr double kReadingEvery = 600.0;

double SoakHours() {
    const char* hours = std::getenv("DRAVEL_SOAK_HOURS");
    const double value = hours != nullptr ? std::atof(hours) : 0.0;
    return value > 0.0 ? value : 2.0;
}

struct Reading {
    double hour = 0.0;  // game hours after the first reading
    fs::path marker;    // the file the game writes then
    double megabytes = 0.0;
};

// A reading when the field has settled, then every kReadingEvery game
// seconds, and one at the end.
std::vector<Reading> PlannedReadings(const fs::path& dir, double hours) {
    std::vector<Reading> readings;
    const auto add = [&](double hour) {
        const std::string name = "reading-" + std::to_string(readings.size()) + ".txt";
        readings.push_back({hour, dir / name, 0.0});
    };
    for (double at = 0.0; at < hours * 3600.0; at += kReadingEvery) add(at / 3600.0);
    add(hours);
    return readings;
}

void WriteScript(const fs::path& script, const std::vector<Reading>& readings) {
    std::ofstream out(script);
    out << GameProcess::FirstRunScript("Soak") << "wait " << kSettleSeconds << "\n";
    double hour = 0.0;
    for (const Reading& reading : readings) {
        if (reading.hour > hour) out << "wait " << (reading.hour - hour) * 3600.0 << "\n";
        hour = reading.hour;
        out << "dump prefs " << reading.marker.string() << "\n";
    }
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

// Megabytes per game hour of the least-squares line through the readings:
// one early or late swing of the allocator weighs less than in end minus start.
double Trend(const std::vector<Reading>& readings) {
    double hours = 0.0;
    double megabytes = 0.0;
    for (const Reading& r : readings) {
        hours += r.hour;
        megabytes += r.megabytes;
    }
    const double n = static_cast<double>(readings.size());
    double covariance = 0.0;
    double variance = 0.0;
    for (const Reading& r : readings) {
        covariance += (r.hour - hours / n) * (r.megabytes - megabytes / n);
        variance += (r.hour - hours / n) * (r.hour - hours / n);
    }
    return variance > 0.0 ? covariance / variance : 0.0;
}

void BM_HeadlessSoak(benchmark::State& state) {
    const double hours = SoakHours();
    for (auto _ : state) {
        GameProcess game("soak");
        std::vector<Reading> readings = PlannedReadings(game.Dir(), hours);
        WriteScript(game.Dir() / "soak.txt", readings);
        if (!game.Start({"--headless", "--script", (game.Dir() / "soak.txt").string()})) {
            state.SkipWithError("cannot start the game");
            break;
        }
        bool complete = true;
        for (Reading& reading : readings) {
            const std::optional<double> megabytes = ReadingAt(game, reading.marker);
            complete = complete && megabytes.has_value();
            if (!complete) break;
            reading.megabytes = *megabytes;
            std::cerr << "game hour " << reading.hour << ": " << reading.megabytes << " MB\n";
            if (&reading == &readings.front() && !ReachedField(reading.marker)) break;
        }
        game.Wait();
        if (!ReachedField(readings.front().marker)) {
            state.SkipWithError("the script did not reach the field");
            break;
        }
        if (!complete) {
            state.SkipWithError("the game ended before its last reading");
            break;
        }
        double peak = 0.0;
        for (const Reading& r : readings) peak = std::max(peak, r.megabytes);
        state.counters["game_hours"] = hours;
        state.counters["start_MB"] = readings.front().megabytes;
        state.counters["end_MB"] = readings.back().megabytes;
        state.counters["max_MB"] = peak;
        state.counters["growth_MB_per_hour"] =
            (readings.back().megabytes - readings.front().megabytes) / hours;
        state.counters["trend_MB_per_hour"] = Trend(readings);
    }
}
BENCHMARK(BM_HeadlessSoak)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
