// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A thread that hands work to a sleeping thread pays for its wake-up on the way (on a
// virtual machine tens of microseconds, while the host wakes an idle core). So the
// threads on the path of a write look for their next work for a short while before they
// sleep. They yield as they look, so that a thread that is ready to run on the same
// core runs, and each spin ends after its window, so that an idle server sleeps.

#include <chrono>
#include <thread>

namespace dravel::services {

// Spins until `ready()` holds or `window` has passed; whether it holds.
template <class Ready>
bool SpinUntil(Ready&& ready, std::chrono::steady_clock::duration window) {
    const auto until = std::chrono::steady_clock::now() + window;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace dravel::services
