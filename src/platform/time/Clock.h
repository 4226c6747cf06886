// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The frame clock, read once per frame: scaled and unscaled delta, the time
// scale, the frame count and real time since start. Behaviours never read the
// wall clock directly; the local date and time come from Now(), which tests
// can move, and which a headless run steps with its frames.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace dravel::platform {

class Clock {
  public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // Starts a new frame of `unscaledDelta` real seconds.
    void Advance(double unscaledDelta);

    float DeltaTime() const { return static_cast<float>(delta_); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double RealtimeSinceStartup() const { return unscaledTime_; }
    uint64_t FrameCount() const { return frame_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float FixedDeltaTime() const { return fixedDelta_; }
    void SetFixedDeltaTime(float step) { fixedDelta_ = step; }
    // Scaled time is advanced in fixed steps; the frame loop asks how many.
    int TakeFixedSteps();

    // The local date and time. Safe to read from any thread once the clock
    // is set up, so services running beside the game can share it.
    std::chrono::system_clock::time_point Now() const;
    void SetWallClock(WallClock clock) { wallClock_ = std::move(clock); }
    // From now on Now() is `start` plus the unscaled time of the frames run,
    // so that a run repeats whatever the machine's speed. Set before any
    // other thread reads the clock.
    void StepWallClockFrom(std::chrono::system_clock::time_point start);

  private:
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    uint64_t frame_ = 0;
    float timeScale_ = 1.0f;
    float fixedDelta_ = 0.02f;
    WallClock wallClock_;
    std::optional<std::chrono::system_clock::time_point> steppedStart_;
    std::atomic<int64_t> steppedMicros_{0};
};

}  // namespace dravel::platform
