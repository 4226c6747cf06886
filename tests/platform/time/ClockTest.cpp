// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/time/Clock.h"

namespace dravel::platform {
namespace {

using namespace std::chrono_literals;

TEST(Clock, SteppedWallClockFollowsTheFramesUnscaledTimeFromItsStart) {
    Clock clock;
    clock.Advance(0.5);  // time before the clock is stepped does not count
    const auto start = std::chrono::system_clock::time_point(1'800'000'000s);
    clock.StepWallClockFrom(start);
    EXPECT_EQ(clock.Now(), start);
    clock.SetTimeScale(0.0f);
    for (int frame = 0; frame < 90; ++frame) clock.Advance(1.0 / 45.0);
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(clock.Now() - start), 2000ms);
    // Another thread reads the same time.
    std::chrono::system_clock::time_point seen;
    std::thread([&] { seen = clock.Now(); }).join();
    EXPECT_EQ(seen, clock.Now());
}

}  // namespace
}  // namespace dravel::platform
