// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/Clock.h"

namespace dravel::platform {

void Clock::Advance(double unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    fixedAccumulator_ += delta_;
    ++frame_;
}

int Clock::TakeFixedSteps() {
    int steps = 0;
    // A small tolerance keeps a 1/45 s frame from drifting a step behind.
    while (fixedAccumulator_ + 1e-9 >= fixedDelta_ && steps < 8) {
        fixedAccumulator_ -= fixedDelta_;
        ++steps;
    }
    if (steps == 8) fixedAccumulator_ = 0.0;
    return steps;
}

std::chrono::system_clock::time_point Clock::Now() const {
    return wallClock_ ? wallClock_() : std::chrono::system_clock::now();
}

}  // namespace dravel::platform
