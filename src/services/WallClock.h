// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The wall clock the services read: the system clock, or a clock a test sets.

#include <chrono>
#include <functional>

namespace dravel::services {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

inline WallClock SystemClock() {
    return [] { return std::chrono::system_clock::now(); };
}

}  // namespace dravel::services
