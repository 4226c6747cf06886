// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The window's start-up, as a player launches the program next to this one
// on a fresh data folder: the time from launch to the first frame shown, and
// the peak memory and the threads of a windowed first run (a nickname, then
// the field). Needs a display: `make bench` runs it under `xvfb-run -a`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

using dravel::bench::GameProcess;

// Real seconds of the windowed run before its memory is read.
constexpr double kPeakAfterSeconds = 14.0;

bool HasDisplay(benchmark::State& state) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0')) return true;
    state.SkipWithError("no display: run it under xvfb-run -a");
    return false;
}

// Launch to the first frame shown: a first launch on a fresh data folder
// (state.range(0) == 0) or a later launch on the folder a first one left.
void BM_WindowFirstFrame(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    const bool later = state.range(0) != 0;
    for (auto _ : state) {
        GameProcess game("first-frame");
        const std::vector<std::string> args{"--seconds", "0.01"};
        if (later && (!game.Start(args) || game.Wait() != 0)) {
            state.SkipWithError("the first launch failed");
            break;
        }
        if (!game.Start(args) || !game.AwaitLogLine("Window: first frame shown")) {
            state.SkipWithError("the window showed no frame");
            break;
        }
        state.SetIterationTime(game.Elapsed());
        game.Wait();
    }
}
// A launch each repetition; the median stands against a busy machine's outliers.
BENCHMARK(BM_WindowFirstFrame)
    ->ArgName("later")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WindowPeakMemory(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    for (auto _ : state) {
        GameProcess game("window-peak");
        const std::string marker = (game.Dir() / "played.txt").string();
        std::ofstream(game.Dir() / "play.txt") << GameProcess::FirstRunScript("Peak") << "wait "
                                               << kPeakAfterSeconds - GameProcess::kFirstRunSeconds
                                               << "\ndump prefs " << marker << "\n";
        if (!game.Start({"--script", (game.Dir() / "play.txt").string()}) ||
            !game.AwaitFile(marker)) {
            state.SkipWithError("the windowed run ended early");
            break;
        }
        const std::optional<double> peak = game.Status("VmHWM");
        const std::optional<double> threads = game.Status("Threads");
        game.Stop();
        state.counters["peak_MB"] = peak.value_or(0.0) / 1024.0;
        state.counters["threads"] = threads.value_or(0.0);
    }
}
BENCHMARK(BM_WindowPeakMemory)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
