// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/time/Clock.h"

#include <cmath>

namespace dravel::platform {

// Adds up frame time both raw and scaled, and lets the frame loop take whole fixed steps out of
// the scaled sum. A time scale of 0 therefore stops new fixed time while unscaled time runs on.
// The unscaled total is also published as an atomic microsecond count, from which Now() computes
// the stepped time.
void Clock::Advance(double unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    fixedAccumulator_ += delta_;
    ++frame_;
    steppedMicros_.store(std::llround(unscaledTime_ * 1e6), std::memory_order_relaxed);
}

int Clock::TakeFixedSteps() {
    int steps = 0;
    // A small tolerance keeps a 1/45 s frame from drifting a step behind.
    while (fixedAccumulator_ + 1e-9 >= fixedDelta_ && steps < 8) {
        // The remainder carries over: with a step of 0.02, a scaled frame of 0.05 gives 2 steps
        // and leaves about 0.01.
        fixedAccumulator_ -= fixedDelta_;
        ++steps;
    }
    // At the cap the backlog is dropped, so one slow frame does not burden the next ones: 1 s at a
    // step of 0.02 runs 8 steps and discards the other 0.84 s.
    if (steps == 8) fixedAccumulator_ = 0.0;
    return steps;
}

std::chrono::system_clock::time_point Clock::Now() const {
    if (steppedStart_) {
        const auto elapsed =
            std::chrono::microseconds(steppedMicros_.load(std::memory_order_relaxed));
        return *steppedStart_ +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
    }
    return wallClock_ ? wallClock_() : std::chrono::system_clock::now();
}

void Clock::StepWallClockFrom(std::chrono::system_clock::time_point start) {
    const int64_t run = std::llround(unscaledTime_ * 1e6);
    // Time already run is subtracted because Now() adds it back: after 3 s, the base is start
    // minus 3 s and Now() begins at start.
    steppedStart_ = start - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                std::chrono::microseconds(run));
    steppedMicros_.store(run, std::memory_order_relaxed);
}

}  // namespace dravel::platform
